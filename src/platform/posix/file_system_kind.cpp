/*
 * Tells what file system a path lies on from the magic number that statfs gives, in two separate
 * groupings: FileSystemKind for where attributes are kept, DiskKind for how times are kept.
 * FileSystemKinds remembers the first grouping by device number and watches the mount table to
 * know when to forget it.
 */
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

DiskKind DiskKindOfMagic(unsigned long magic) {
    switch (magic) {
        case kExt4Magic:
            return DiskKind::Ext4;
        case kXfsMagic:
            return DiskKind::Xfs;
        case kBtrfsMagic:
            return DiskKind::Btrfs;
        case kTmpfsMagic:
            return DiskKind::Tmpfs;
        // FUSE disks are most often ntfs-3g; network shares keep what the server's disk keeps.
        case kFuseMagic:
        case kNtfs3Magic:
        case kCifsMagic:
        case kSmb2Magic:
            return DiskKind::Ntfs;
        case kMsdosMagic:
            return DiskKind::Fat;
        case kExfatMagic:
            return DiskKind::ExFat;
        default:
            return DiskKind::Unknown;
    }
}

}  // namespace

FileSystemKind FileSystemKindOf(const std::string& path) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return FileSystemKind::Plain;
    // The mask drops a sign extension: 0xFF534D42 held in a signed 32-bit field would widen to
    // 0xFFFFFFFFFF534D42 and match no case.
    switch (static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFu) {
        case kFuseMagic:
            return FileSystemKind::Fuse;
        case kNtfs3Magic:
            return FileSystemKind::KernelNtfs;
        case kCifsMagic:
        case kSmb2Magic:
            return FileSystemKind::Smb;
        case kMsdosMagic:
        case kExfatMagic:
            return FileSystemKind::Fat;
        default:
            return FileSystemKind::Plain;
    }
}

// The same number can be grouped differently here: vfat and exFAT are one FileSystemKind but two
// DiskKinds, and ext4 and XFS are both Plain there.
DiskKind DiskKindOfPath(const std::string& path) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return DiskKind::Unknown;
    return DiskKindOfMagic(static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFu);
}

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
