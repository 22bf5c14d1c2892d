#pragma once

// Turning a local date-time text, as typed in the window, into the UTC file time written to a
// file.

#include <optional>
#include <string_view>

#include "file_time.h"
#include "regional.h"
#include "time_zone.h"

namespace tavorel {

// No value when the text does not read as a date-time in the user's settings, or when the time
// falls outside the file-time range (before 1601): the caller then writes nothing rather than a
// wrong time. Milliseconds are always 0.
[[nodiscard]] std::optional<FILETIME> LocalTextToFileTime(std::string_view dateTimeText,
                                                          const Regional& regional,
                                                          const TimeZone& timeZone);

}  // namespace tavorel
