#pragma once

// Dates and times as locales write them carry more than ASCII: Arabic and Devanagari digits,
// right-to-left marks around the separators ("٢٥‏/١٢‏/٢٠٠٧"), no-break spaces before a
// designator. A text is brought to the plain form that the readers know before it is read.

#include <string>
#include <string_view>

namespace tavorel {

// The text with directional marks dropped and no-break and thin spaces as plain blanks.
[[nodiscard]] std::string WithoutMarks(std::string_view text);

// The text with every decimal digit of another script as its ASCII digit.
[[nodiscard]] std::string WithAsciiDigits(std::string_view text);

// Both of the above: the form in which texts of the reading rules are kept.
[[nodiscard]] std::string TextForReading(std::string_view text);

}  // namespace tavorel
