/*
 * Converts between file times, second counts from 1601 or 1970, and calendar fields. Calendar
 * conversions split the count into whole days and seconds within the day; a pair of helpers turns
 * days into dates and back. Results that may not fit come back as nullopt, while the plain field
 * copies check nothing.
 */
#include "core/time/file_time.h"

namespace tavorel {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Days from 1601-01-01 to the given date, proleptic Gregorian (Howard Hinnant's algorithm,
// shifted from 1970 to 1601).
std::int64_t DaysFrom1601(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, which puts the leap day at its very end.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, the formula gives the days before each month: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1601-01-01, 4 * 146097 + 306 - 719468 = -134774, which the next line brings to 0.
    const std::int64_t daysFrom1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysFrom1970 + kSecondsFrom1601To1970 / kSecondsPerDay;
}

// The inverse of DaysFrom1601, with the time of day left at midnight.
DateTime DateFromDaysFrom1601(std::int64_t days) {
    const std::int64_t z = days - kSecondsFrom1601To1970 / kSecondsPerDay + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing, so the era's last day, 146096, gives 145999 / 365 =
    // 399 and not year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return DateTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), 0, 0, 0};
}

}  // namespace

std::int64_t SecondsSince1601(FILETIME t) {
    return static_cast<std::int64_t>(Ticks(t) / kTicksPerSecond);
}

std::optional<FILETIME> FileTimeFromSecondsSince1601(std::int64_t seconds) {
    // The upper limit keeps the multiplication by ticks per second within 64 bits.
    if (seconds < 0 || seconds > static_cast<std::int64_t>(UINT64_MAX / kTicksPerSecond)) {
        return std::nullopt;
    }
    return FileTimeFromTicks(static_cast<std::uint64_t>(seconds) * kTicksPerSecond);
}

std::optional<FILETIME> FileTimeFromUnixSeconds(std::int64_t seconds) {
    if (seconds < -kSecondsFrom1601To1970) return std::nullopt;
    return FileTimeFromSecondsSince1601(seconds + kSecondsFrom1601To1970);
}

// The fraction is dropped while counting from 1601, so earlier times round down too: half a second
// before 1970 gives -1.
std::int64_t UnixSeconds(FILETIME t) { return SecondsSince1601(t) - kSecondsFrom1601To1970; }

// The month must be 1 to 12, as DayOfWeek indexes a table with it. Milliseconds stay zero.
SYSTEMTIME SystemTimeFromDateTime(const DateTime& v) {
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(v.year);
    st.wMonth = static_cast<std::uint16_t>(v.month);
    st.wDayOfWeek = static_cast<std::uint16_t>(DayOfWeek(v.year, v.month, v.day));
    st.wDay = static_cast<std::uint16_t>(v.day);
    st.wHour = static_cast<std::uint16_t>(v.hour);
    st.wMinute = static_cast<std::uint16_t>(v.minute);
    st.wSecond = static_cast<std::uint16_t>(v.second);
    return st;
}

DateTime DateTimeFromSystemTime(const SYSTEMTIME& st) {
    return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& st) {
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFrom1601(st.wYear, st.wMonth, st.wDay);
    const std::int64_t seconds =
        days * kSecondsPerDay + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
    return FileTimeFromTicks(static_cast<std::uint64_t>(seconds) * kTicksPerSecond +
                             std::uint64_t{st.wMilliseconds} * 10'000);
}

std::optional<SYSTEMTIME> FileTimeToSystemTime(FILETIME t) {
    const std::uint64_t ticks = Ticks(t);
    const auto seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond);
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t inDay = seconds % kSecondsPerDay;
    DateTime v = DateFromDaysFrom1601(days);
    // A 64-bit tick count reaches past the year 60000, well beyond what SystemTimeToFileTime
    // accepts.
    if (v.year > 30827) return std::nullopt;
    v.hour = static_cast<int>(inDay / 3600);
    v.minute = static_cast<int>(inDay / 60 % 60);
    v.second = static_cast<int>(inDay % 60);
    SYSTEMTIME st = SystemTimeFromDateTime(v);
    // Ticks below a millisecond are dropped, so converting back may give a slightly earlier time.
    st.wMilliseconds = static_cast<std::uint16_t>(ticks % kTicksPerSecond / 10'000);
    return st;
}

}  // namespace tavorel
