#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/services/file_system_values.h"
#include "core/time/disk_resolution.h"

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

// How the path's disk keeps times.
[[nodiscard]] DiskKind DiskKindOfPath(const std::string& path);

// The kinds of the file systems seen so far, by device. Asking the kernel costs more than the
// rest of a file's time write, and a folder-wide pass asks for every file of one disk; what is
// known is forgotten as soon as anything is mounted or unmounted, which the kernel signals on
// the mount table.
class FileSystemKinds {
  public:
    FileSystemKinds();
    ~FileSystemKinds();
    FileSystemKinds(const FileSystemKinds&) = delete;
    FileSystemKinds& operator=(const FileSystemKinds&) = delete;

    // `device` is the st_dev of `path`, from a status call the caller made anyway.
    [[nodiscard]] FileSystemKind Of(const std::string& path, std::uint64_t device);
    // While a folder-wide pass runs over one disk, what is known is kept without looking at the
    // mount table, which would cost each file one more call: the pass's disk stays mounted
    // under its files, or they are gone.
    void KeepWhatIsKnown(bool keep) { keep_ = keep; }

  private:
    [[nodiscard]] bool MountsChanged() const;

    int mounts_ = -1;  // the mount table, watched; -1 where it cannot be, and nothing is kept
    bool keep_ = false;
    std::unordered_map<std::uint64_t, FileSystemKind> known_;
};

}  // namespace tavorel
