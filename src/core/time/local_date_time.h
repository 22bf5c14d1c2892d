#pragma once

// The years that the date boxes show, 1601 to 9999, applied to a file time and to its local
// form in the user's zone. A disk may keep a time just inside them whose local form is not:
// 9999-12-31 23:30 UTC is already the year 10000 in Paris, and 1601-01-01 00:30 UTC still 1600
// in New York. Such a time is no more shown than one outside them in UTC: a box would show it
// cut to another year, and a command would write that year back.

#include <optional>

#include "core/time/date_time.h"
#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel {

// From 1601-01-01 00:00 to 9999-12-31 23:59:59.9999999 UTC.
[[nodiscard]] bool InShownYears(FILETIME utc);

// The local calendar date and time of a UTC file time, none where it falls outside the shown
// years or where the zone could not convert it (a zone that wraps round or stops at an end of
// the file time's range).
[[nodiscard]] std::optional<DateTime> LocalDateTimeOf(FILETIME utc, const TimeZone& timeZone);

}  // namespace tavorel
