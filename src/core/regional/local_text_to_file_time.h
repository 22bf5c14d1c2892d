#pragma once

// Turning a local date-time text, as typed in the window, into the UTC file time written to a
// file.

#include <optional>
#include <string_view>

#include "core/regional/regional.h"
#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel {

// No value when the text does not read as a date-time in the user's settings, when the time
// falls outside the file-time range (before 1601), or when the user's zone skips it: the caller
// then writes nothing rather than a wrong time. A wall time that occurs twice gives its first
// occurrence. Milliseconds are always 0.
[[nodiscard]] std::optional<FILETIME> LocalTextToFileTime(std::string_view dateTimeText,
                                                          const Regional& regional,
                                                          const TimeZone& timeZone);

}  // namespace tavorel
