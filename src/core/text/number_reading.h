#pragma once

// Numbers typed by the user or read back from a box, as the classic forms runtime reads them.

#include <optional>
#include <string_view>

namespace tavorel {

// Digits with an optional sign, blanks allowed before and after; anything else, an empty text
// or a number too large for the result gives no value.
[[nodiscard]] std::optional<long long> ReadWholeNumber(std::string_view text);

// The decimal number at the start of the text after blanks, with an optional sign; 0 when there
// is none. Stops at the first character that is not a digit, and saturates instead of overflowing.
[[nodiscard]] long long ReadLeadingNumber(std::string_view text);

}  // namespace tavorel
