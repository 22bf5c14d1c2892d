/*
 * Reads and changes an entry's DOS attribute bits through one of two stores: a little-endian
 * extended attribute, or the FAT ioctls. ReadDosAttributes picks the store by the kind of file
 * system and records in its result where the bits were found. WriteDosAttributes needs that result
 * as `current`, so a read comes before a write. Both writes merge: the settable bits come from the
 * new value and the others from `current`.
 */
#include "dos_attributes.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "file_failure_from_errno.h"
#include "little_endian.h"

namespace tavorel {
namespace {

// "Normal" is what NTFS reports for a file with no other bit; it reads as 0.
constexpr std::uint32_t kNormalAttribute = 0x80;
// Read-only, hidden, system, archive, temporary, offline, not content indexed.
constexpr std::uint32_t kSettableAttributes = 0x1 | 0x2 | 0x4 | 0x20 | 0x100 | 0x1000 | 0x2000;
// FAT keeps its attributes in one byte, which has no room for the temporary, offline and
// not-indexed bits.
constexpr std::uint32_t kFatSettableAttributes = 0x1 | 0x2 | 0x4 | 0x20;

// In the order they are tried. An empty list makes ReadDosAttributes return nullopt without a call
// to the file system.
std::vector<const char*> AttributeNames(FileSystemKind kind) {
    switch (kind) {
        case FileSystemKind::Fuse:
            return {"system.ntfs_attrib"};
        case FileSystemKind::KernelNtfs:
            return {"system.ntfs_attrib", "system.dos_attrib"};
        case FileSystemKind::Smb:
            return {"user.smb3.dosattrib", "user.cifs.dosattrib"};
        case FileSystemKind::Plain:
        case FileSystemKind::Fat:
            break;
    }
    return {};
}

// The ioctls need a descriptor; this one is never read from or written to, and is never that of
// a link's target.
class FatHandle {
  public:
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a pipe from holding it up.
    explicit FatHandle(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~FatHandle() {
        if (fd_ >= 0) close(fd_);
    }
    FatHandle(const FatHandle&) = delete;
    FatHandle& operator=(const FatHandle&) = delete;
    [[nodiscard]] int fd() const { return fd_; }

  private:
    int fd_;
};

std::optional<DosAttributes> ReadFatAttributes(const std::string& path) {
    FatHandle handle(path);
    if (handle.fd() < 0) return std::nullopt;
    std::uint32_t bits = 0;
    if (ioctl(handle.fd(), FAT_IOCTL_GET_ATTRIBUTES, &bits) != 0) return std::nullopt;
    DosAttributes attributes;
    attributes.store = DosAttributes::Store::FatIoctl;
    attributes.value = bits;
    return attributes;
}

}  // namespace

std::optional<DosAttributes> ReadDosAttributes(const std::string& path, FileSystemKind kind) {
    if (kind == FileSystemKind::Fat) return ReadFatAttributes(path);
    for (const char* name : AttributeNames(kind)) {
        std::array<unsigned char, 4> bytes{};
        // A value longer than the 4 bytes fails with ERANGE, and the next name is tried, as it is
        // after an empty value. The length found is kept, so that a write puts back as many bytes.
        const ssize_t got = lgetxattr(path.c_str(), name, bytes.data(), bytes.size());
        if (got <= 0) continue;
        DosAttributes attributes;
        attributes.attributeName = name;
        attributes.size = static_cast<int>(got);
        // 0x80 alone becomes 0, and 0xA0 becomes 0x20.
        attributes.value =
            static_cast<std::uint32_t>(FromLittleEndian(bytes, static_cast<std::size_t>(got))) &
            ~kNormalAttribute;
        return attributes;
    }
    return std::nullopt;
}

FileFailure WriteDosAttributes(const std::string& path, const DosAttributes& current,
                               std::uint32_t value) {
    if (current.store == DosAttributes::Store::FatIoctl) {
        FatHandle handle(path);
        if (handle.fd() < 0) return FileFailureFromErrno(errno);
        // With 0x30 now (folder and archive) and a new value of 0x2, the folder bit 0x10 stays,
        // archive goes and hidden comes: 0x12.
        std::uint32_t bits =
            (current.value & ~kFatSettableAttributes) | (value & kFatSettableAttributes);
        if (ioctl(handle.fd(), FAT_IOCTL_SET_ATTRIBUTES, &bits) != 0) {
            return FileFailureFromErrno(errno);
        }
        return FileFailure::None;
    }
    // With 0x821 now and a new value of 0x2, only 0x800 lies outside the settable bits and stays:
    // 0x802.
    const std::uint32_t bits =
        (current.value & ~kSettableAttributes) | (value & kSettableAttributes);
    const auto bytes = ToLittleEndian<4>(std::uint64_t{bits});
    // Writes the first `size` bytes, lowest first. The size must not exceed the array's 4, which
    // holds for a `current` that ReadDosAttributes returned.
    if (lsetxattr(path.c_str(), current.attributeName, bytes.data(),
                  static_cast<std::size_t>(current.size), 0) != 0) {
        return FileFailureFromErrno(errno);
    }
    return FileFailure::None;
}

}  // namespace tavorel
