/*
 * Writes a count with a narrow no-break space between its groups of three digits.
 */
#include "core/text/counted_text.h"

#include "core/text/french_typography.h"

namespace tavorel {

std::string CountDigits(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    grouped.reserve(digits.size() + (digits.size() / 3) * kNarrowNoBreakSpace.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Groups count from the right: in 100000 the space goes in at i = 3, where three digits
        // remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += kNarrowNoBreakSpace;
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace tavorel
