#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorel {

// The rules the program's own French texts follow (the texts it keeps from the first version of
// the program keep their letter): a narrow no-break space (U+202F) before « ; », « : », « ? »
// and « ! » and inside « », never an ordinary or a wide no-break space there, and a count's
// noun in the singular or the plural, never « fichier(s) ». A colon between digits (a time,
// 14:30) or before "//" (an address) is not punctuation.
//
// What breaks them in `text` (UTF-8), one line each; nothing when the text follows them.
[[nodiscard]] std::vector<std::string> TypographyFaults(std::string_view text);

inline constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

}  // namespace tavorel
