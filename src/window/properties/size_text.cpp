/*
 * Turns a byte count into French text, the exact number first and then one larger unit, with
 * integer arithmetic alone.
 */
#include "size_text.h"

#include <array>
#include <string_view>

namespace tavorel {

namespace {

struct Unit {
    std::string_view name;
    std::uint64_t bytes;
};

// Largest first: SizeText stops at the first unit that fits, so in ascending order every larger
// size would show in Ko.
constexpr std::array<Unit, 4> kUnits{{
    {"To", std::uint64_t{1} << 40},
    {"Go", std::uint64_t{1} << 30},
    {"Mo", std::uint64_t{1} << 20},
    {"Ko", std::uint64_t{1} << 10},
}};

}  // namespace

std::string GroupedDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes where the digits still to come are a multiple of three: 12345 gets it at i
        // = 2.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string SizeText(std::uint64_t bytes) {
    // French keeps the singular for 0 and 1.
    std::string text = GroupedDigits(bytes) + (bytes < 2 ? " octet" : " octets");
    for (const Unit& unit : kUnits) {
        if (bytes < unit.bytes) continue;
        const std::uint64_t whole = bytes / unit.bytes;
        // Tenths from the remainder alone, so that the largest sizes cannot overflow.
        const std::uint64_t tenths = (bytes % unit.bytes) * 10 / unit.bytes;
        // For 1536 bytes, whole is 1 and tenths is 512 * 10 / 1024 = 5: " (1,5 Ko)".
        text += " (" + GroupedDigits(whole) + "," + std::to_string(tenths) + " ";
        text += unit.name;
        text += ")";
        break;
    }
    return text;
}

}  // namespace tavorel
