#pragma once

// Between a file's attribute value and the read-only and hidden check boxes.

#include <cstdint>
#include <optional>

namespace tavorel {

inline constexpr std::uint32_t kReadOnlyAttribute = 1;
inline constexpr std::uint32_t kHiddenAttribute = 2;
inline constexpr std::uint32_t kArchiveAttribute = 32;

struct AttributeFlags {
    bool readOnly = false;
    bool hidden = false;
    friend bool operator==(const AttributeFlags&, const AttributeFlags&) = default;
};

// Exact values only, not bit tests: 0 to 3, alone or with the archive bit. Any other value
// (a system file, a further bit, a value past 16 bits) gives no result and the boxes stay as
// they are.
[[nodiscard]] std::optional<AttributeFlags> AttributeFlagsFromValue(int value);

// 0 to 3: the value replaces the file's whole attribute set, archive and system included.
[[nodiscard]] std::uint32_t AttributeValueFromFlags(AttributeFlags flags);

}  // namespace tavorel
