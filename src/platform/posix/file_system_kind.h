#pragma once

#include <string>

namespace tavorel {

// What a path's file system keeps beyond the POSIX times and permissions, which decides where
// the creation time and the DOS attributes are read and written.
enum class FileSystemKind {
    Plain,       // no creation time to set, no DOS attributes
    Fuse,        // perhaps ntfs-3g: its system.ntfs_* extended attributes are tried
    KernelNtfs,  // the kernel's ntfs3 driver
    Smb,         // CIFS / SMB 3 network share
    Fat,         // vfat or exfat, through the FAT attribute ioctls
};

[[nodiscard]] FileSystemKind FileSystemKindOf(const std::string& path);

}  // namespace tavorel
