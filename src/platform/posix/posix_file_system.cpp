#include "posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dos_attributes.h"
#include "exact_file_time.h"
#include "file_failure_from_errno.h"
#include "file_system_kind.h"
#include "folder_listing.h"
#include "hidden_list.h"
#include "mount_table.h"
#include "native_creation_time.h"

// The kernel's chmod that can refuse a link (Linux 6.6); older C libraries do not name it.
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

namespace tavorel {
namespace {

constexpr unsigned kStatusMask = STATX_BASIC_STATS | STATX_BTIME;
constexpr std::uint32_t kPermissionBits = 07777;

struct PathParts {
    std::string folder;
    std::string name;
};

PathParts SplitPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool StartsWithDot(const std::string& name) { return !name.empty() && name.front() == '.'; }

ExactFileTime ExactOf(const statx_timestamp& time) {
    return ExactFileTimeOf(time.tv_sec, time.tv_nsec);
}

// A time outside the range would be read as the range's end and written back there.
FileFailure RangeFailure(const struct statx& info) {
    const bool birth = (info.stx_mask & STATX_BTIME) != 0;
    const bool inRange =
        InShownRange(info.stx_atime.tv_sec) && InShownRange(info.stx_mtime.tv_sec) &&
        InShownRange(info.stx_ctime.tv_sec) && (!birth || InShownRange(info.stx_btime.tv_sec));
    return inRange ? FileFailure::None : FileFailure::TimeOutOfRange;
}

bool Earlier(const statx_timestamp& a, const statx_timestamp& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Where the file system keeps no birth time, the earliest time it does keep is the best
// account of when the file came to be (what Samba reports to Windows clients).
ExactFileTime EarliestKeptTime(const struct statx& info) {
    statx_timestamp earliest = info.stx_ctime;
    if (Earlier(info.stx_mtime, earliest)) earliest = info.stx_mtime;
    if (Earlier(info.stx_atime, earliest)) earliest = info.stx_atime;
    return ExactOf(earliest);
}

// 1980 to 2037: what FAT, the narrowest of the disks Linux writes, and 32-bit times both hold.
bool EveryDiskKeeps(time_t unixSeconds) {
    return unixSeconds >= 315'532'800 && unixSeconds < 2'147'483'647;
}

// A disk may round a time it keeps: FAT keeps last writes to two seconds and last accesses to
// the day, in local time; a clamped one lies years away.
bool Within(time_t kept, time_t asked, time_t rounding) {
    return kept - asked <= rounding && asked - kept <= rounding;
}
bool AccessKeptAsAsked(time_t kept, time_t asked) { return Within(kept, asked, 2 * 86'400); }
bool WriteKeptAsAsked(time_t kept, time_t asked) { return Within(kept, asked, 2); }

timespec TimespecOfStatus(const statx_timestamp& time) {
    return {static_cast<time_t>(time.tv_sec), static_cast<long>(time.tv_nsec)};
}

std::uint64_t DeviceOf(const struct statx& info) {
    return makedev(info.stx_dev_major, info.stx_dev_minor);
}

ExactFileTime CreationTime(const std::string& path, const struct statx& info,
                           FileSystemKinds& kinds) {
    // A birth time is the creation time wherever the kernel reports one (the kernel's ntfs3
    // included); ntfs-3g and network shares keep theirs in extended attributes.
    if ((info.stx_mask & STATX_BTIME) != 0) return ExactOf(info.stx_btime);
    if (const auto native = ReadNativeCreationTime(path, kinds.Of(path, DeviceOf(info)))) {
        return {*native, 0};
    }
    return EarliestKeptTime(info);
}

FileFailure StatusFailure(int result, const struct statx& info) {
    if (result != 0) return FileFailureFromErrno(errno);
    // A folder, a pipe or a link under a listed file's name is not the user's file.
    return S_ISREG(info.stx_mode) ? FileFailure::None : FileFailure::Replaced;
}

FileFailure ModeFailure(int error) {
    return error == EOPNOTSUPP ? FileFailure::Replaced : FileFailureFromErrno(error);
}

// The mode of the entry itself: a link that took the file's place is refused, not followed.
FileFailure ChangeMode(int at, const char* name, mode_t mode) {
    static std::atomic<bool> kernelCall{true};
    int refusal = 0;
    if (kernelCall.load()) {
        if (syscall(SYS_fchmodat2, at, name, mode, AT_SYMLINK_NOFOLLOW) == 0) {
            return FileFailure::None;
        }
        refusal = errno;
        // An older kernel does not know the call; a container's filter may refuse it as if
        // the file were another user's.
        if (refusal != ENOSYS && refusal != EPERM) return ModeFailure(refusal);
    }
    // The C library's way: through a descriptor of the entry, refusing a link the same way.
    if (fchmodat(at, name, mode, AT_SYMLINK_NOFOLLOW) == 0) {
        if (refusal != 0) kernelCall.store(false);
        return FileFailure::None;
    }
    const int error = errno;
    if (refusal == ENOSYS) kernelCall.store(false);
    return ModeFailure(error);
}

std::map<std::string, std::string> DeviceLabels() {
    std::map<std::string, std::string> labels;
    const std::string folder = "/dev/disk/by-label";
    DIR* stream = opendir(folder.c_str());
    if (stream == nullptr) return labels;
    while (const dirent* entry = readdir(stream)) {
        if (entry->d_name[0] == '.') continue;
        char device[PATH_MAX];
        const std::string link = folder + "/" + entry->d_name;
        if (realpath(link.c_str(), device) != nullptr) {
            labels[device] = DecodeUdevName(entry->d_name);
        }
    }
    closedir(stream);
    return labels;
}

// Cached attributes only, so that an unreachable network share does not hang the list.
bool IsFolderWithoutWaiting(const std::string& path) {
    struct statx info {};
    return statx(AT_FDCWD, path.c_str(), AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_TYPE, &info) ==
               0 &&
           S_ISDIR(info.stx_mode);
}

}  // namespace

PosixFileSystem::~PosixFileSystem() {
    if (batchFolder_ && batchFolder_->fd >= 0) close(batchFolder_->fd);
}

PosixFileSystem::Entry PosixFileSystem::Locate(const std::string& path) const {
    const std::size_t slash = path.rfind('/');
    if (!batch_ || slash == std::string::npos || slash + 1 == path.size()) {
        return {AT_FDCWD, path.c_str()};
    }
    const std::string_view folder(path.data(), slash == 0 ? 1 : slash);
    if (!batchFolder_ || batchFolder_->path != folder) {
        if (batchFolder_ && batchFolder_->fd >= 0) close(batchFolder_->fd);
        const std::string opened(folder);
        batchFolder_ = OpenFolder{opened, open(opened.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    }
    if (batchFolder_->fd < 0) return {AT_FDCWD, path.c_str()};
    return {batchFolder_->fd, path.c_str() + slash + 1};
}

void PosixFileSystem::Wrote(const std::string& path, const struct statx& info, mode_t mode) {
    if (!batch_) return;
    lastWritten_ = Status{path, info};
    lastWritten_->info.stx_mode =
        static_cast<std::uint16_t>((info.stx_mode & ~kPermissionBits) | mode);
}

FileFailure PosixFileSystem::Read(const std::string& path, struct statx& info) const {
    if (lastWritten_ && lastWritten_->path == path) {
        info = lastWritten_->info;
        lastWritten_.reset();
        return FileFailure::None;
    }
    lastWritten_.reset();
    const Entry entry = Locate(path);
    const int result = statx(entry.at, entry.name, AT_SYMLINK_NOFOLLOW, kStatusMask, &info);
    const FileFailure failure = StatusFailure(result, info);
    if (batch_ && failure == FileFailure::None) {
        lastRead_ = Status{path, info};
    } else {
        lastRead_.reset();
    }
    return failure;
}

FileFailure PosixFileSystem::Current(const std::string& path, struct statx& info) const {
    if (lastRead_ && lastRead_->path == path) {
        info = lastRead_->info;
        lastRead_.reset();
        return FileFailure::None;
    }
    lastRead_.reset();
    const Entry entry = Locate(path);
    const int result = statx(entry.at, entry.name, AT_SYMLINK_NOFOLLOW, kStatusMask, &info);
    return StatusFailure(result, info);
}

TimesReading PosixFileSystem::ReadTimes(const std::string& path) const {
    TimesReading reading;
    struct statx info {};
    reading.failure = Read(path, info);
    if (reading.ok()) reading.failure = RangeFailure(info);
    if (reading.ok()) reading.times = TimesFrom(path, info);
    return reading;
}

FileTimes PosixFileSystem::TimesFrom(const std::string& path, const struct statx& info) const {
    const ExactFileTime creation = CreationTime(path, info, kinds_);
    const ExactFileTime lastAccess = ExactOf(info.stx_atime);
    const ExactFileTime lastWrite = ExactOf(info.stx_mtime);
    return {creation.ticks,
            lastAccess.ticks,
            lastWrite.ticks,
            {creation.beyondTicks, lastAccess.beyondTicks, lastWrite.beyondTicks}};
}

TimesWriting PosixFileSystem::WriteTimes(const std::string& path, const TimesChange& change) {
    TimesWriting writing;
    struct statx original {};
    if (const FileFailure failure = Current(path, original); failure != FileFailure::None) {
        writing.accessAndWrite = writing.creation = failure;
        return writing;
    }
    // The creation time the file holds, read before the other times move it where it is derived
    // from them; one already as asked needs no writing.
    if (change.creation && CreationTime(path, original, kinds_) !=
                               ExactFileTime{*change.creation, change.beyondTicks.creation}) {
        const FileSystemKind kind = kinds_.Of(path, DeviceOf(original));
        if (const auto native = WriteNativeCreationTime(path, kind, *change.creation)) {
            writing.creation = *native;
        } else {
            writing.creation = FileFailure::NotSupported;
        }
    }
    if (!change.lastAccess && !change.lastWrite) return writing;

    // A time left out stays exactly as the file holds it. A FUSE driver answers for itself, and
    // one may take a write that leaves a time out without an error and keep nothing of it
    // (fusefat): it is given that time as the file holds it instead, and what it kept is read
    // back.
    const bool fuse = kinds_.Of(path, DeviceOf(original)) == FileSystemKind::Fuse;
    timespec values[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (change.lastAccess) {
        values[0] = TimespecOf(*change.lastAccess, change.beyondTicks.lastAccess);
    } else if (fuse) {
        values[0] = TimespecOfStatus(original.stx_atime);
    }
    if (change.lastWrite) {
        values[1] = TimespecOf(*change.lastWrite, change.beyondTicks.lastWrite);
    } else if (fuse) {
        values[1] = TimespecOfStatus(original.stx_mtime);
    }
    const Entry entry = Locate(path);
    if (utimensat(entry.at, entry.name, values, AT_SYMLINK_NOFOLLOW) != 0) {
        writing.accessAndWrite = FileFailureFromErrno(errno);
        return writing;
    }
    // A disk clamps the times it cannot hold (ext4 keeps 1901 to 2446) without an error: what it
    // kept is read back, and a time it could not keep is put back as it was and reported.
    const bool accessKept = !change.lastAccess || (!fuse && EveryDiskKeeps(values[0].tv_sec));
    const bool writeKept = !change.lastWrite || (!fuse && EveryDiskKeeps(values[1].tv_sec));
    if (accessKept && writeKept) return writing;
    struct statx kept {};
    if (statx(entry.at, entry.name, AT_SYMLINK_NOFOLLOW, kStatusMask, &kept) != 0) {
        return writing;
    }
    if ((change.lastAccess && !AccessKeptAsAsked(kept.stx_atime.tv_sec, values[0].tv_sec)) ||
        (change.lastWrite && !WriteKeptAsAsked(kept.stx_mtime.tv_sec, values[1].tv_sec))) {
        const timespec previous[2] = {TimespecOfStatus(original.stx_atime),
                                      TimespecOfStatus(original.stx_mtime)};
        (void)utimensat(entry.at, entry.name, previous, AT_SYMLINK_NOFOLLOW);
        writing.accessAndWrite = FileFailure::NotSupported;
    }
    return writing;
}

DiskKind PosixFileSystem::DiskKindOf(const std::string& folder) const {
    return DiskKindOfPath(folder);
}

AttributesReading PosixFileSystem::ReadAttributes(const std::string& path) const {
    struct statx info {};
    if (const FileFailure failure = Read(path, info); failure != FileFailure::None) {
        return {failure, 0, 0};
    }
    return AttributesFrom(path, info);
}

namespace {

// The user database's name for the number, or none: a file may belong to a user the machine
// does not know (a disk from another machine).
template <typename Entry, typename Lookup>
std::string NameOf(std::uint32_t id, Lookup lookup, char* Entry::*field) {
    Entry entry{};
    Entry* found = nullptr;
    std::vector<char> buffer(16384);
    if (lookup(id, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return {};
    }
    return found->*field;
}

}  // namespace

FileDetails PosixFileSystem::ReadDetails(const std::string& path) const {
    struct statx info {};
    const Entry entry = Locate(path);
    const int result = statx(entry.at, entry.name, AT_SYMLINK_NOFOLLOW, kStatusMask, &info);
    FileDetails details;
    details.failure = StatusFailure(result, info);
    if (!details.ok()) return details;
    details.size = info.stx_size;
    details.hasOwner = true;
    details.ownerId = info.stx_uid;
    details.groupId = info.stx_gid;
    details.ownerName = NameOf<passwd>(info.stx_uid, getpwuid_r, &passwd::pw_name);
    details.groupName = NameOf<group>(info.stx_gid, getgrgid_r, &group::gr_name);
    details.permissions = info.stx_mode & 0777U;
    return details;
}

FileState PosixFileSystem::ReadState(const std::string& path) const {
    FileState state;
    struct statx info {};
    const FileFailure failure = Read(path, info);
    // The entry was there, a regular file or what took its place.
    if (failure == FileFailure::None || failure == FileFailure::Replaced) {
        state.identity = {DeviceOf(info), info.stx_ino};
        state.names = info.stx_nlink;
    }
    if (failure != FileFailure::None) {
        state.times.failure = state.attributes.failure = failure;
        return state;
    }
    state.times.failure = RangeFailure(info);
    if (state.times.ok()) state.times.times = TimesFrom(path, info);
    state.attributes = AttributesFrom(path, info);
    return state;
}

AttributesReading PosixFileSystem::AttributesFrom(const std::string& path,
                                                  const struct statx& info) const {
    AttributesReading reading;
    reading.permissions = info.stx_mode & kPermissionBits;
    if (const auto dos = ReadDosAttributes(path, kinds_.Of(path, DeviceOf(info)))) {
        reading.value = dos->value;
        return reading;
    }
    if ((info.stx_mode & S_IWUSR) == 0) reading.value |= kReadOnlyAttribute;
    const PathParts parts = SplitPath(path);
    if (StartsWithDot(parts.name) || ListedAsHidden(parts.folder, parts.name)) {
        reading.value |= kHiddenAttribute;
    }
    return reading;
}

namespace {

// Read-only takes every write permission away; its end gives the owner's back.
mode_t ModeFor(mode_t mode, std::uint32_t value) {
    return (value & kReadOnlyAttribute) != 0
               ? mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)
               : mode | S_IWUSR;
}

}  // namespace

AttributesReading PosixFileSystem::AttributesWritten(const std::string& path,
                                                     const FileState& before,
                                                     std::uint32_t value) const {
    AttributesReading after = FileSystem::AttributesWritten(path, before, value);
    // Another kind of disk may keep DOS attributes, which leave the mode as it is.
    if (kinds_.Of(path, before.identity.device) != FileSystemKind::Plain) return after;
    const auto mode = static_cast<mode_t>(before.attributes.permissions & kPermissionBits);
    after.permissions = ModeFor(mode, value);
    return after;
}

FileFailure PosixFileSystem::WriteAttributes(const std::string& path, std::uint32_t value) {
    struct statx info {};
    if (const FileFailure failure = Current(path, info); failure != FileFailure::None) {
        return failure;
    }
    if (const auto dos = ReadDosAttributes(path, kinds_.Of(path, DeviceOf(info)))) {
        return WriteDosAttributes(path, *dos, value);
    }
    if (value > (kReadOnlyAttribute | kHiddenAttribute)) return FileFailure::Other;

    const mode_t mode = info.stx_mode & kPermissionBits;
    const mode_t wanted = ModeFor(mode, value);
    if (wanted != mode) {
        const Entry entry = Locate(path);
        if (const FileFailure failure = ChangeMode(entry.at, entry.name, wanted);
            failure != FileFailure::None) {
            return failure;
        }
    }
    Wrote(path, info, wanted);
    return SetHidden(path, (value & kHiddenAttribute) != 0);
}

FileFailure PosixFileSystem::RestoreAttributes(const std::string& path,
                                               const AttributesReading& before) {
    struct statx info {};
    if (const FileFailure failure = Current(path, info); failure != FileFailure::None) {
        return failure;
    }
    if (const auto dos = ReadDosAttributes(path, kinds_.Of(path, DeviceOf(info)))) {
        return WriteDosAttributes(path, *dos, before.value);
    }
    if (before.value > (kReadOnlyAttribute | kHiddenAttribute)) return FileFailure::Other;
    // Every permission bit as it was, not the read-only rule's approximation of it.
    const auto wanted = static_cast<mode_t>(before.permissions & kPermissionBits);
    if (wanted != (info.stx_mode & kPermissionBits)) {
        const Entry entry = Locate(path);
        if (const FileFailure failure = ChangeMode(entry.at, entry.name, wanted);
            failure != FileFailure::None) {
            return failure;
        }
    }
    Wrote(path, info, wanted);
    return SetHidden(path, (before.value & kHiddenAttribute) != 0);
}

FileFailure PosixFileSystem::SetHidden(const std::string& path, bool hidden) {
    const PathParts parts = SplitPath(path);
    if (StartsWithDot(parts.name)) {
        return hidden ? FileFailure::None : FileFailure::NameStartsWithDot;
    }
    if (!batch_) return SetListedAsHidden(parts.folder, parts.name, hidden);
    const FileFailure failure = batch_->Set(parts.folder, parts.name, hidden);
    // A pass cut short (a signal, a power cut) leaves the lists in step with the files it made
    // read-only, give or take the last second.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRecorded_ >= std::chrono::seconds(1)) {
        batch_->WriteChanged();
        lastRecorded_ = now;
    }
    return failure;
}

bool PosixFileSystem::ListedAsHidden(const std::string& folder, const std::string& name) const {
    if (!batch_) return IsListedAsHidden(folder, name);
    if (const auto edited = batch_->Listed(folder, name)) return *edited;
    return batchReadings_->Listed(folder, name);
}

void PosixFileSystem::BeginBatch() {
    lastWritten_.reset();
    batch_.emplace();
    batchReadings_.emplace();
    lastRead_.reset();
    lastRecorded_ = std::chrono::steady_clock::now();
    kinds_.KeepWhatIsKnown(true);
}

BatchEnd PosixFileSystem::EndBatch() {
    lastRead_.reset();
    lastWritten_.reset();
    if (batchFolder_ && batchFolder_->fd >= 0) close(batchFolder_->fd);
    batchFolder_.reset();
    kinds_.KeepWhatIsKnown(false);
    if (!batch_) return {};
    BatchEnd end = batch_->WriteAll();
    batch_.reset();
    batchReadings_.reset();
    return end;
}

std::optional<FolderContents> PosixFileSystem::ListFolder(const std::string& path) const {
    return ListFolderEntries(path);
}

TreeFolder PosixFileSystem::ListTreeFolder(const TreeRoute& route) const {
    return ListTreeFolderEntries(route);
}

std::unique_ptr<TreeWalk> PosixFileSystem::WalkTree(const std::string& top) const {
    return std::make_unique<DescriptorTreeWalk>(top);
}

CreationTimeSupport PosixFileSystem::CanSetCreationTime(const std::string& folder) const {
    struct statx info {};
    if (statx(AT_FDCWD, folder.c_str(), 0, STATX_TYPE, &info) != 0 || !S_ISDIR(info.stx_mode)) {
        return CreationTimeSupport::Unknown;
    }
    return NativeCreationTimeSupport(folder, kinds_.Of(folder, DeviceOf(info)));
}

PathEntry PosixFileSystem::EntryAt(const std::string& path) const {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {EntryKind::Missing, FileFailure::NotFound, {}};
        if (errno == ENOTDIR) return {EntryKind::NotAFolder, FileFailure::None, {}};
        return {EntryKind::Unreachable, FileFailureFromErrno(errno), {}};
    }
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && !S_ISREG(info.st_mode)) return {EntryKind::Special, FileFailure::None, {}};
    const EntryKind kind = folder ? EntryKind::Folder : EntryKind::File;
    // The lists show no link to a file: the file shown is the one the link leads to, in its own
    // folder. A ".." after a link to a folder leads where the system says, not where the name
    // would read without the link.
    struct stat own {};
    const bool linkToFile = !folder && lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    const bool upwards = path == ".." || path.starts_with("../") || path.ends_with("/..") ||
                         path.find("/../") != std::string::npos;
    if (!linkToFile && !upwards) return {kind, FileFailure::None, {}};
    char linked[PATH_MAX];
    if (realpath(path.c_str(), linked) == nullptr) {
        return {EntryKind::Unreachable, FileFailureFromErrno(errno), {}};
    }
    return {kind, FileFailure::None, linked};
}

bool PosixFileSystem::IsFolder(const std::string& path) const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::IsFile(const std::string& path) const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<Drive> PosixFileSystem::Drives() const {
    std::ifstream file("/proc/self/mountinfo");
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<MountEntry> mounts = MountsHoldingFiles(ParseMountInfo(text.str()));
    std::erase_if(mounts,
                  [](const MountEntry& m) { return !IsFolderWithoutWaiting(m.mountPoint); });
    for (MountEntry& mount : mounts) {
        char device[PATH_MAX];
        if (mount.source.starts_with("/dev/") &&
            realpath(mount.source.c_str(), device) != nullptr) {
            mount.source = device;
        }
    }
    return DrivesFromMounts(mounts, DeviceLabels());
}

std::string PosixFileSystem::ProgramFolder() const {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    return SplitPath(std::string(buffer, static_cast<std::size_t>(length))).folder;
}

}  // namespace tavorel
