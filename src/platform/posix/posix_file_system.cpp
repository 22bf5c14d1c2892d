#include "posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include "dos_attributes.h"
#include "file_failure_from_errno.h"
#include "file_system_kind.h"
#include "folder_listing.h"
#include "hidden_list.h"
#include "mount_table.h"
#include "native_creation_time.h"

namespace tavorel {
namespace {

// Times are kept to the whole second throughout, so that a time read and written back is
// compared equal whatever fraction the disk held.
FILETIME WholeSeconds(std::int64_t unixSeconds) {
    return FileTimeFromUnixSeconds(unixSeconds).value_or(FileTimeFromTicks(0));
}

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

// Where the file system keeps no birth time, the earliest time it does keep is the best
// account of when the file came to be (what Samba reports to Windows clients).
FILETIME EarliestKeptTime(const struct statx& info) {
    const std::int64_t earliest =
        std::min({info.stx_ctime.tv_sec, info.stx_mtime.tv_sec, info.stx_atime.tv_sec});
    return WholeSeconds(earliest);
}

// 1980 to 2037: what FAT, the narrowest of the disks Linux writes, and 32-bit times both hold.
bool EveryDiskKeeps(time_t unixSeconds) {
    return unixSeconds >= 315'532'800 && unixSeconds < 2'147'483'647;
}

// A disk may round a time it keeps (FAT keeps last writes to two seconds and last accesses to
// the day); a clamped one lies years away.
bool KeptAsAsked(time_t kept, time_t asked) {
    constexpr time_t kRounding = 2 * 86'400;
    return kept - asked <= kRounding && asked - kept <= kRounding;
}

std::uint64_t DeviceOf(const struct statx& info) {
    return makedev(info.stx_dev_major, info.stx_dev_minor);
}

FILETIME CreationTime(const std::string& path, const struct statx& info, FileSystemKinds& kinds) {
    // A birth time is the creation time wherever the kernel reports one (the kernel's ntfs3
    // included); ntfs-3g and network shares keep theirs in extended attributes.
    if ((info.stx_mask & STATX_BTIME) != 0) return WholeSeconds(info.stx_btime.tv_sec);
    if (const auto native = ReadNativeCreationTime(path, kinds.Of(path, DeviceOf(info)))) {
        return WholeSeconds(UnixSeconds(*native));
    }
    return EarliestKeptTime(info);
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

TimesReading PosixFileSystem::ReadTimes(const std::string& path) const {
    TimesReading reading;
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        reading.failure = FileFailureFromErrno(errno);
        return reading;
    }
    reading.times = TimesFrom(path, info);
    return reading;
}

FileTimes PosixFileSystem::TimesFrom(const std::string& path, const struct statx& info) const {
    return {CreationTime(path, info, kinds_), WholeSeconds(info.stx_atime.tv_sec),
            WholeSeconds(info.stx_mtime.tv_sec)};
}

TimesWriting PosixFileSystem::WriteTimes(const std::string& path, const FileTimes& times) {
    TimesWriting writing;
    struct statx original {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &original) != 0) {
        writing.accessAndWrite = writing.creation = FileFailureFromErrno(errno);
        return writing;
    }
    // A folder (or a pipe) that took the name of a listed file since the list was read is not the
    // user's file: its times stay as they are.
    if (!S_ISREG(original.stx_mode)) {
        writing.accessAndWrite = writing.creation = FileFailure::NotFound;
        return writing;
    }
    // The creation time the user saw, read before the other times move it where it is derived
    // from them; a creation time already as asked needs no writing.
    const FILETIME creationBefore = CreationTime(path, original, kinds_);
    if (SecondsSince1601(times.creation) != SecondsSince1601(creationBefore)) {
        const FileSystemKind kind = kinds_.Of(path, DeviceOf(original));
        if (const auto native = WriteNativeCreationTime(path, kind, times.creation)) {
            writing.creation = *native;
        } else {
            writing.creation = FileFailure::NotSupported;
        }
    }

    const timespec values[2] = {{static_cast<time_t>(UnixSeconds(times.lastAccess)), 0},
                                {static_cast<time_t>(UnixSeconds(times.lastWrite)), 0}};
    if (utimensat(AT_FDCWD, path.c_str(), values, 0) != 0) {
        writing.accessAndWrite = FileFailureFromErrno(errno);
        return writing;
    }
    // A disk clamps the times it cannot hold (ext4 keeps 1901 to 2446) without an error: what it
    // kept is read back, and a time it could not keep is put back as it was and reported.
    if (EveryDiskKeeps(values[0].tv_sec) && EveryDiskKeeps(values[1].tv_sec)) return writing;
    struct stat kept {};
    if (stat(path.c_str(), &kept) == 0 && (!KeptAsAsked(kept.st_atim.tv_sec, values[0].tv_sec) ||
                                           !KeptAsAsked(kept.st_mtim.tv_sec, values[1].tv_sec))) {
        const timespec previous[2] = {
            {static_cast<time_t>(original.stx_atime.tv_sec), original.stx_atime.tv_nsec},
            {static_cast<time_t>(original.stx_mtime.tv_sec), original.stx_mtime.tv_nsec}};
        (void)utimensat(AT_FDCWD, path.c_str(), previous, 0);
        writing.accessAndWrite = FileFailure::NotSupported;
    }
    return writing;
}

DiskKeeping PosixFileSystem::DiskKeepingOf(const std::string& folder) const {
    return DiskKeepingOfPath(folder);
}

AttributesReading PosixFileSystem::ReadAttributes(const std::string& path) const {
    AttributesReading reading;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        reading.failure = FileFailureFromErrno(errno);
        return reading;
    }
    reading.value = AttributesFrom(path, info.st_mode, info.st_dev);
    return reading;
}

FileState PosixFileSystem::ReadState(const std::string& path) const {
    FileState state;
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        state.times.failure = state.attributes.failure = FileFailureFromErrno(errno);
        return state;
    }
    state.times.times = TimesFrom(path, info);
    state.attributes.value = AttributesFrom(path, info.stx_mode, DeviceOf(info));
    return state;
}

int PosixFileSystem::AttributesFrom(const std::string& path, mode_t mode,
                                    std::uint64_t device) const {
    if (const auto dos = ReadDosAttributes(path, kinds_.Of(path, device))) return dos->value;
    int value = 0;
    if ((mode & S_IWUSR) == 0) value |= kReadOnlyAttribute;
    const PathParts parts = SplitPath(path);
    if (StartsWithDot(parts.name) || ListedAsHidden(parts.folder, parts.name)) {
        value |= kHiddenAttribute;
    }
    return value;
}

FileFailure PosixFileSystem::WriteAttributes(const std::string& path, int value) {
    if (value < 0) return FileFailure::Other;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return FileFailureFromErrno(errno);
    // Not the listed file any more (a folder took its name): left as it is.
    if (!S_ISREG(info.st_mode)) return FileFailure::NotFound;
    if (const auto dos = ReadDosAttributes(path, kinds_.Of(path, info.st_dev))) {
        return WriteDosAttributes(path, *dos, value);
    }
    if (value > (kReadOnlyAttribute | kHiddenAttribute)) return FileFailure::Other;

    const mode_t mode = info.st_mode & 07777;
    const mode_t wanted = (value & kReadOnlyAttribute) != 0
                              ? mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)
                              : mode | S_IWUSR;
    if (wanted != mode && chmod(path.c_str(), wanted) != 0) return FileFailureFromErrno(errno);

    const bool hidden = (value & kHiddenAttribute) != 0;
    const PathParts parts = SplitPath(path);
    if (StartsWithDot(parts.name)) {
        return hidden ? FileFailure::None : FileFailure::NameStartsWithDot;
    }
    return batch_ ? batch_->Set(parts.folder, parts.name, hidden)
                  : SetListedAsHidden(parts.folder, parts.name, hidden);
}

bool PosixFileSystem::ListedAsHidden(const std::string& folder, const std::string& name) const {
    if (!batch_) return IsListedAsHidden(folder, name);
    if (const auto edited = batch_->Listed(folder, name)) return *edited;
    return batchReadings_->Listed(folder, name);
}

void PosixFileSystem::BeginBatch() {
    batch_.emplace();
    batchReadings_.emplace();
}

PathFailure PosixFileSystem::EndBatch() {
    if (!batch_) return {};
    PathFailure failure = batch_->WriteAll();
    batch_.reset();
    batchReadings_.reset();
    return failure;
}

bool PosixFileSystem::ListFolder(const std::string& path, FolderContents& out) const {
    return ListFolderEntries(path, out);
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
