#pragma once

// The system's calendar record and file time, laid out byte for byte as the system keeps them,
// and the arithmetic between them. No time zone is applied here: see TimeZone.

#include <cstdint>
#include <optional>

#include "core/time/date_time.h"

namespace tavorel {

struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;  // 0 Sunday .. 6 Saturday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

// 100-nanosecond intervals since 1601-01-01 00:00:00, in two 32-bit halves.
struct FILETIME {
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};
static_assert(sizeof(FILETIME) == 8);

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
inline constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

[[nodiscard]] constexpr std::uint64_t Ticks(FILETIME t) {
    return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}
[[nodiscard]] constexpr FILETIME FileTimeFromTicks(std::uint64_t ticks) {
    return FILETIME{static_cast<std::uint32_t>(ticks & 0xFFFFFFFFu),
                    static_cast<std::uint32_t>(ticks >> 32)};
}
[[nodiscard]] constexpr bool operator==(FILETIME a, FILETIME b) { return Ticks(a) == Ticks(b); }

// Whole seconds since 1601; the sub-second part is dropped.
[[nodiscard]] std::int64_t SecondsSince1601(FILETIME t);
// Fails for negative counts, which lie before the start of the file-time range.
[[nodiscard]] std::optional<FILETIME> FileTimeFromSecondsSince1601(std::int64_t seconds);
[[nodiscard]] std::optional<FILETIME> FileTimeFromUnixSeconds(std::int64_t seconds);
[[nodiscard]] std::int64_t UnixSeconds(FILETIME t);

[[nodiscard]] SYSTEMTIME SystemTimeFromDateTime(const DateTime& value);
[[nodiscard]] DateTime DateTimeFromSystemTime(const SYSTEMTIME& value);

// Calendar record to a count, Gregorian, no zone. Fails for years before 1601 and for fields
// out of range; the day of week is ignored.
[[nodiscard]] std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& value);
// Fails past the year 30827, the end of the record's range.
[[nodiscard]] std::optional<SYSTEMTIME> FileTimeToSystemTime(FILETIME value);

}  // namespace tavorel
