#pragma once

// Reading a date-time typed in the user's regional settings.

#include <optional>
#include <string_view>

#include "core/regional/regional.h"
#include "core/time/date_time.h"

namespace tavorel {

// Reads a date, a time, or a date followed by a blank and a time. A time alone falls on
// kDayZero; a date alone is at midnight. Gives no value for anything that is not a real date
// and time between the years 1 and 9999: never a guessed or shifted one.
//
// Directional marks are ignored and a date's digits may be those of any script, as locales
// write them; a time's are ASCII.
// Dates: three fields in the rules' order, separated by the rules' date separator or by '/', '-',
// '.' or ',' (the same one twice, though a blank may stand for either), or by blanks; a final
// dot or the rules' closing word may follow; a month name (full or short, from the rules) may
// stand for the month; a first field of four digits is a year (ISO order in any setting). Years
// of one or two digits are 2000 to 2029 (00-29) or 1930 to 1999 (30-99); otherwise four digits.
// Times: hours, minutes and optionally seconds, separated by the rules' time separator or ':',
// in 24-hour form, or in 12-hour form followed by the rules' AM/PM designators or "AM"/"PM"
// (any case, with or without a blank before it).
[[nodiscard]] std::optional<DateTime> ReadDateTime(const ReadingRules& rules,
                                                   std::string_view text);

// Reads a date alone, at midnight. Where the time separator is also the date's ("04.07.29" in
// Switzerland), a text that ReadDateTime finds ambiguous is a date here.
[[nodiscard]] std::optional<DateTime> ReadDateText(const ReadingRules& rules,
                                                   std::string_view text);

}  // namespace tavorel
