#pragma once

// The forms of the texts that the window's date and time boxes hold, in the user's conventions.
//
// The boxes take ten and eight typed characters, the texts are cut from a date-time by position,
// and what a box shows must read back to the same second. A locale's own short date ("7/14/08",
// "٢٥‏/١٢‏/٢٠٠٧") or long time ("2:30:05 PM", "14 h 30 min 05 s") fits none of that, so
// the boxes keep the user's order of day, month and year and the user's separators where they are
// one character, and write the rest the same way everywhere: two-digit day and month, four-digit
// year, a 24-hour time, ASCII digits. French settings give "25/12/2007" and "14:30:05".

#include <string>
#include <string_view>

#include "core/regional/regional.h"
#include "core/time/date_time.h"

namespace tavorel {

struct BoxForms {
    DateOrder order = DateOrder::DayMonthYear;
    std::string dateSeparator = "/";  // one character
    std::string timeSeparator = ":";  // one character
};

// The forms for a locale whose short date has `order` and `dateSeparator` and whose long time
// has `timeSeparator`. A separator that is not one of "/", "-", "." or ":" once blanks and
// directional marks are set aside gives way to "/" ("-" for a year first) or ":".
[[nodiscard]] BoxForms BoxFormsOf(DateOrder order, std::string_view dateSeparator,
                                  std::string_view timeSeparator);

// Ten characters: "25/12/2007", "12/25/2007", "2007-12-25".
[[nodiscard]] std::string BoxDateText(const BoxForms& forms, const DateTime& value);
// Eight characters: "14:30:05".
[[nodiscard]] std::string BoxTimeText(const BoxForms& forms, const DateTime& value);

}  // namespace tavorel
