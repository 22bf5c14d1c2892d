#pragma once

// The user's regional date and time conventions: the texts that the window shows and the rules
// by which typed dates and times are read back.

#include <array>
#include <string>

#include "core/time/date_time.h"

namespace tavorel {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct ReadingRules {
    DateOrder order = DateOrder::DayMonthYear;
    std::string dateSeparator = "/";
    std::string dateSuffix;  // a word that closes the short date, as "г." in Bulgarian
    std::string timeSeparator = ":";
    std::string amDesignator;  // empty where the locale keeps a 24-hour clock
    std::string pmDesignator;
    std::array<std::string, 12> monthNames;  // "janvier" .. "décembre"
    std::array<std::string, 12> shortMonthNames;
};

// Threads: the window's thread only (the system's conventions come from Qt's locale); a thread
// that needs one of them takes a copy of it first, as the preview takes the date order.
class Regional {
  public:
    virtual ~Regional() = default;
    // What the date and time boxes show: a ten-character date in the user's order of day, month
    // and year, with their separator, and a 24-hour HH:mm:ss time, ASCII digits, so that every
    // text shown reads back to the same second.
    [[nodiscard]] virtual std::string BoxDate(const DateTime& value) const = 0;
    [[nodiscard]] virtual std::string BoxTime(const DateTime& value) const = 0;
    // The locale's own long date (names, digits and all), for the summary lines.
    [[nodiscard]] virtual std::string LongDate(const DateTime& value) const = 0;
    [[nodiscard]] virtual const ReadingRules& Rules() const = 0;
};

}  // namespace tavorel
