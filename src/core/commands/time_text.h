#pragma once

// The checks and joins applied to the date and time texts that the user has edited.

#include <string>
#include <string_view>

namespace tavorel {

// Hours, minutes and seconds at characters 1-2, 4-5 and 7-8 must each read as a whole number
// no greater than 23, 59 and 59. The separators, a lower bound and anything past the eighth
// character are deliberately not looked at: "12h30m45" and "-1:00:00" pass.
[[nodiscard]] bool TimeTextIsValid(std::string_view timeText);

// The date text, one blank, the time text; neither is trimmed nor checked.
[[nodiscard]] std::string JoinDateTime(std::string_view dateText, std::string_view timeText);

}  // namespace tavorel
