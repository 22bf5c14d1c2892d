/*
 * Maps an attribute value to the two check boxes through a closed list of values, and the boxes
 * back to their two bits alone.
 */
#include "core/commands/attribute_flags.h"

namespace tavorel {

std::optional<AttributeFlags> AttributeFlagsFromValue(int value) {
    switch (value) {
        case 0:
        case 32:
            return AttributeFlags{false, false};
        case 1:
        case 33:
            return AttributeFlags{true, false};
        case 2:
        case 34:
            return AttributeFlags{false, true};
        case 3:
        case 35:
            return AttributeFlags{true, true};
        default:
            return std::nullopt;
    }
}

// Both boxes ticked give 1 | 2 = 3, so a file read as 35 comes back without its 32.
std::uint32_t AttributeValueFromFlags(AttributeFlags flags) {
    return (flags.readOnly ? kReadOnlyAttribute : 0u) | (flags.hidden ? kHiddenAttribute : 0u);
}

}  // namespace tavorel
