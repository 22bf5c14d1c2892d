#pragma once

// A calendar date and time of day, to the second, with no time zone attached. Whether it is
// local or UTC is said by whoever holds it.

#include <compare>

namespace tavorel {

struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// The day the forms runtime counts from: a time read without a date falls on it.
inline constexpr DateTime kDayZero{1899, 12, 30, 0, 0, 0};

[[nodiscard]] bool IsLeapYear(int year);
[[nodiscard]] int DaysInMonth(int year, int month);
// True when every field is in range and the day exists in its month (proleptic Gregorian).
[[nodiscard]] bool IsValidDateTime(const DateTime& value);
[[nodiscard]] bool IsMidnight(const DateTime& value);
// 0 for Sunday to 6 for Saturday.
[[nodiscard]] int DayOfWeek(int year, int month, int day);

}  // namespace tavorel
