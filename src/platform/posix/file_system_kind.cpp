#include "file_system_kind.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tavorel {
namespace {

// Values of statfs's f_type, as the kernel defines them.
constexpr unsigned long kFuseMagic = 0x65735546;
constexpr unsigned long kNtfs3Magic = 0x7366746e;
constexpr unsigned long kCifsMagic = 0xFF534D42;
constexpr unsigned long kSmb2Magic = 0xFE534D42;
constexpr unsigned long kMsdosMagic = 0x4d44;
constexpr unsigned long kExfatMagic = 0x2011BAB0;
constexpr unsigned long kExt4Magic = 0xEF53;  // ext2 and ext3 too
constexpr unsigned long kXfsMagic = 0x58465342;
constexpr unsigned long kBtrfsMagic = 0x9123683E;
constexpr unsigned long kTmpfsMagic = 0x01021994;

// Each file system the program tells apart, by statfs's f_type: where its creation time and
// DOS attributes are kept, and what its disk keeps of a time. FUSE disks are most often
// ntfs-3g; network shares keep what the server's disk keeps.
struct KnownFileSystem {
    unsigned long magic;
    FileSystemKind kind;
    DiskKind disk;
};
constexpr KnownFileSystem kKnownFileSystems[] = {
    {kFuseMagic, FileSystemKind::Fuse, DiskKind::Ntfs},
    {kNtfs3Magic, FileSystemKind::KernelNtfs, DiskKind::Ntfs},
    {kCifsMagic, FileSystemKind::Smb, DiskKind::Ntfs},
    {kSmb2Magic, FileSystemKind::Smb, DiskKind::Ntfs},
    {kMsdosMagic, FileSystemKind::Fat, DiskKind::Fat},
    {kExfatMagic, FileSystemKind::Fat, DiskKind::ExFat},
    {kExt4Magic, FileSystemKind::Plain, DiskKind::Ext4},
    {kXfsMagic, FileSystemKind::Plain, DiskKind::Xfs},
    {kBtrfsMagic, FileSystemKind::Plain, DiskKind::Btrfs},
    {kTmpfsMagic, FileSystemKind::Plain, DiskKind::Tmpfs},
};

// The path's file system as the table knows it; a plain one of unknown times otherwise, or
// when the system cannot say.
KnownFileSystem FileSystemOf(const std::string& path) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) == 0) {
        const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFu;
        for (const KnownFileSystem& known : kKnownFileSystems) {
            if (known.magic == magic) return known;
        }
    }
    return {0, FileSystemKind::Plain, DiskKind::Unknown};
}

}  // namespace

FileSystemKind FileSystemKindOf(const std::string& path) { return FileSystemOf(path).kind; }

DiskKind DiskKindOfPath(const std::string& path) { return FileSystemOf(path).disk; }

FileSystemKinds::FileSystemKinds() : mounts_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {
    (void)MountsChanged();  // the first poll reports the table as it stands
}

FileSystemKinds::~FileSystemKinds() {
    if (mounts_ >= 0) close(mounts_);
}

// Only looks, with a timeout of 0. The kernel reports a change once to each open descriptor, so a
// true answer also uses the signal up, and the caller must act on it. A failed poll counts as a
// change; a descriptor of -1 is ignored by poll and gives false.
bool FileSystemKinds::MountsChanged() const {
    pollfd watch{mounts_, POLLPRI, 0};
    return poll(&watch, 1, 0) != 0;
}

FileSystemKind FileSystemKinds::Of(const std::string& path, std::uint64_t device) {
    // Without the watch a stale entry could not be noticed, so each call asks the kernel.
    if (mounts_ < 0) return FileSystemKindOf(path);
    // Comes before the lookup, since a device number may be given to another disk after an
    // unmount. While keep_ is set the table is not polled, so a change stays pending and is seen
    // at the first call after.
    if (!keep_ && MountsChanged()) known_.clear();
    if (const auto found = known_.find(device); found != known_.end()) return found->second;
    const FileSystemKind kind = FileSystemKindOf(path);
    known_.emplace(device, kind);
    return kind;
}

}  // namespace tavorel
