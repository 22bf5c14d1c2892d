#pragma once

// Regional settings other than French, so that readers and formats are tried with another field
// order and a 12-hour clock.

#include "core/regional/french_regional.h"
#include "core/regional/pattern_regional.h"

namespace tavorel::testing {

inline RegionalPatterns UsPatterns() {
    RegionalPatterns p;
    p.shortDate = "M/d/yyyy";
    p.longTime = "h:mm:ss AP";
    p.longDate = "dddd, MMMM d, yyyy";
    p.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    p.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    p.rules.order = DateOrder::MonthDayYear;
    p.rules.dateSeparator = "/";
    p.rules.timeSeparator = ":";
    p.rules.amDesignator = "AM";
    p.rules.pmDesignator = "PM";
    p.rules.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
    p.rules.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return p;
}

inline RegionalPatterns IsoPatterns() {
    RegionalPatterns p = FrenchPatterns();
    p.shortDate = "yyyy-MM-dd";
    p.rules.order = DateOrder::YearMonthDay;
    p.rules.dateSeparator = "-";
    return p;
}

// Finnish-style: the time separator is also a date separator.
inline RegionalPatterns DottedPatterns() {
    RegionalPatterns p = FrenchPatterns();
    p.shortDate = "d.M.yyyy";
    p.longTime = "H.mm.ss";
    p.rules.dateSeparator = ".";
    p.rules.timeSeparator = ".";
    return p;
}

}  // namespace tavorel::testing
