#pragma once

#include <optional>
#include <string>

#include "core/file_system.h"
#include "file_system_kind.h"

namespace tavorel {

inline constexpr int kReadOnlyAttribute = 0x1;
inline constexpr int kHiddenAttribute = 0x2;
inline constexpr int kSystemAttribute = 0x4;
inline constexpr int kArchiveAttribute = 0x20;

// The attribute bits of file systems that keep real ones (NTFS, SMB shares, FAT), and where
// they were found, so that a write goes back to the same place.
struct DosAttributes {
    enum class Store { ExtendedAttribute, FatIoctl };
    Store store = Store::ExtendedAttribute;
    const char* attributeName = nullptr;  // for ExtendedAttribute
    int size = 4;                         // bytes of the extended attribute
    int value = 0;
};

// nullopt when the path's file system keeps no DOS attributes (or it cannot be read there).
[[nodiscard]] std::optional<DosAttributes> ReadDosAttributes(const std::string& path,
                                                             FileSystemKind kind);

// Replaces every bit that a set can change (read-only, hidden, archive and system among them)
// by those of `value`: the command's 0 to 3 clears archive and system, an undo's value read
// before puts them back. The bits the file system manages stay, whatever `value` says.
[[nodiscard]] FileFailure WriteDosAttributes(const std::string& path, const DosAttributes& current,
                                             int value);

}  // namespace tavorel
