#pragma once

#include <optional>
#include <string>

#include "core/services/file_system_values.h"
#include "file_system_kind.h"

namespace tavorel {

// Creation times kept in extended attributes, where statx cannot see or set them: ntfs-3g's
// system.ntfs_crtime and the SMB client's creationtime (8 bytes, little-endian NT time).
[[nodiscard]] std::optional<FILETIME> ReadNativeCreationTime(const std::string& path,
                                                             FileSystemKind kind);

// Whether files in the folder can have their creation time set, from the store the folder itself
// answers for (a folder is read, never written): No where the kind keeps none.
[[nodiscard]] CreationTimeSupport NativeCreationTimeSupport(const std::string& folder,
                                                            FileSystemKind kind);

// nullopt when the file system has no such store; otherwise the outcome of the write.
[[nodiscard]] std::optional<FileFailure> WriteNativeCreationTime(const std::string& path,
                                                                 FileSystemKind kind,
                                                                 FILETIME value);

}  // namespace tavorel
