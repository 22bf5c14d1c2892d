#pragma once

// Between a file's attribute value and the read-only and hidden check boxes.

#include <optional>

namespace tavorel {

inline constexpr int kReadOnlyAttribute = 1;
inline constexpr int kHiddenAttribute = 2;
inline constexpr int kArchiveAttribute = 32;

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
[[nodiscard]] int AttributeValueFromFlags(bool readOnly, bool hidden);

}  // namespace tavorel
