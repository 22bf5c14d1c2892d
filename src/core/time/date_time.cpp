/*
 * Gregorian calendar rules on plain year, month and day numbers.
 */
#include "core/time/date_time.h"

namespace tavorel {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days makes IsValidDateTime reject the date, and keeps the table index in bounds.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDateTime(const DateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

bool IsMidnight(const DateTime& v) { return v.hour == 0 && v.minute == 0 && v.second == 0; }

int DayOfWeek(int year, int month, int day) {
    // Sakamoto's method, proleptic Gregorian.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day shifts only the dates after
    // it. 1970-01-01 gives 1969 + 492 - 19 + 4 + 0 + 1 = 2447, and 2447 % 7 = 4, a Thursday.
    if (month < 3) year -= 1;
    const int dow = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
    return dow < 0 ? dow + 7 : dow;
}

}  // namespace tavorel
