#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/services/file_system_values.h"
#include "file_system_kind.h"

namespace tavorel {

inline constexpr std::uint32_t kReadOnlyAttribute = 0x1;
inline constexpr std::uint32_t kHiddenAttribute = 0x2;
inline constexpr std::uint32_t kSystemAttribute = 0x4;
inline constexpr std::uint32_t kArchiveAttribute = 0x20;

// The attribute bits of file systems that keep real ones (NTFS, SMB shares, FAT), and where
// they were found, so that a write goes back to the same place.
struct DosAttributes {
    enum class Store { ExtendedAttribute, FatIoctl };
    Store store = Store::ExtendedAttribute;
    const char* attributeName = nullptr;  // for ExtendedAttribute
    int size = 4;                         // bytes of the extended attribute
    std::uint32_t value = 0;
};

// The entry itself, never a link's target. nullopt when the path's file system keeps no DOS
// attributes (or it cannot be read there).
[[nodiscard]] std::optional<DosAttributes> ReadDosAttributes(const std::string& path,
                                                             FileSystemKind kind);

// Replaces every bit that a set can change (read-only, hidden, archive and system among them)
// by those of `value`: the command's 0 to 3 clears archive and system, an undo's value read
// before puts them back. The bits the file system manages stay, whatever `value` says.
[[nodiscard]] FileFailure WriteDosAttributes(const std::string& path, const DosAttributes& current,
                                             std::uint32_t value);

}  // namespace tavorel
