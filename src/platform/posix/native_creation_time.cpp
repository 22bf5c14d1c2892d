/*
 * Reads, probes and writes a creation time held as an extended attribute of eight little-endian
 * bytes. The file system kind selects the candidate names, which are tried in order. A kind
 * without names ends as nullopt, or as No from the probe.
 */
#include "native_creation_time.h"

#include <sys/xattr.h>

#include <array>
#include <cerrno>
#include <vector>

#include "file_failure_from_errno.h"
#include "little_endian.h"

namespace tavorel {
namespace {

std::vector<const char*> CreationAttributeNames(FileSystemKind kind) {
    switch (kind) {
        case FileSystemKind::Fuse:
        case FileSystemKind::KernelNtfs:
            return {"system.ntfs_crtime"};
        case FileSystemKind::Smb:
            return {"user.smb3.creationtime", "user.cifs.creationtime"};
        case FileSystemKind::Plain:
        case FileSystemKind::Fat:
            break;
    }
    return {};
}

// Errors that say this name holds no usable eight-byte time, so the next may be tried; on a read,
// ERANGE means a value longer than the buffer.
bool MeansNoSuchStore(int error) {
    return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP || error == ERANGE;
}

}  // namespace

std::optional<FILETIME> ReadNativeCreationTime(const std::string& path, FileSystemKind kind) {
    for (const char* name : CreationAttributeNames(kind)) {
        std::array<unsigned char, 8> bytes{};
        // lgetxattr returns the value's length, so a shorter value is passed over too; a link is
        // not followed.
        if (lgetxattr(path.c_str(), name, bytes.data(), bytes.size()) ==
            static_cast<ssize_t>(bytes.size())) {
            return FileTimeFromTicks(FromLittleEndian(bytes));
        }
    }
    return std::nullopt;
}

CreationTimeSupport NativeCreationTimeSupport(const std::string& folder, FileSystemKind kind) {
    const std::vector<const char*> names = CreationAttributeNames(kind);
    bool known = true;
    for (const char* name : names) {
        std::array<unsigned char, 8> bytes{};
        if (lgetxattr(folder.c_str(), name, bytes.data(), bytes.size()) ==
            static_cast<ssize_t>(bytes.size())) {
            return CreationTimeSupport::Yes;
        }
        // One error of another sort, such as EACCES, turns the answer to Unknown unless a later
        // name succeeds.
        if (!MeansNoSuchStore(errno)) known = false;
    }
    return known ? CreationTimeSupport::No : CreationTimeSupport::Unknown;
}

std::optional<FileFailure> WriteNativeCreationTime(const std::string& path, FileSystemKind kind,
                                                   FILETIME value) {
    const auto bytes = ToLittleEndian<8>(Ticks(value));
    for (const char* name : CreationAttributeNames(kind)) {
        // Replace only: a missing attribute means this file system does not keep the time
        // there, and creating it would store a value nothing reads.
        if (lsetxattr(path.c_str(), name, bytes.data(), bytes.size(), XATTR_REPLACE) == 0) {
            return FileFailure::None;
        }
        const int error = errno;
        // Other errors, such as a refused permission, end the search and are reported.
        if (!MeansNoSuchStore(error)) return FileFailureFromErrno(error);
    }
    return std::nullopt;
}

}  // namespace tavorel
