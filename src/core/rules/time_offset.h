#pragma once

// Shifting a file time by an offset the user gives, as when a camera was left on another zone
// or a copy moved every date by an hour.
//
// Hours, minutes and seconds are exact: a file time is UTC, so "three hours later" is three
// hours of elapsed time, whatever the clocks did meanwhile. Whole days are not: a day later
// means the same time on the local clock the next day, so that a picture taken at 09:15 the
// day before clocks change still reads 09:15 once shifted. The day's wall-clock time is read
// back through the time zone, which settles the two hours that need it: a wall time that
// happens twice is its first occurrence, one that never happens is read with the offset from
// before the change (02:30 skipped in Paris becomes 03:30).

#include <cstdint>
#include <optional>

#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel {

struct TimeOffset {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    bool back = false;  // earlier instead of later
};

// The first and last instants a file may be given: 1601-01-01 00:00:00 and the last tick of
// 9999-12-31 in UTC, the dates the boxes can show.
[[nodiscard]] FILETIME EarliestFileTime();
[[nodiscard]] FILETIME LatestFileTime();

// Nothing when the result, in UTC or on the local clock, falls outside those limits.
[[nodiscard]] std::optional<FILETIME> ShiftFileTime(FILETIME utc, const TimeOffset& offset,
                                                    const TimeZone& timeZone);

}  // namespace tavorel
