#pragma once

// The texts that the window shows for a file's timestamp.

#include <string>

#include "core/regional/regional.h"
#include "core/time/date_time.h"

namespace tavorel {

struct TimestampTexts {
    std::string date;
    std::string time;
};

// The boxes' date and, unless the value is at midnight exactly, one blank and the boxes' time.
[[nodiscard]] std::string DefaultText(const Regional& regional, const DateTime& value);

// Cuts the default text by position, counting characters: the date is its first 10, the time
// its last 8 when the text is longer than 10, else "00:00:00" (a value at midnight).
[[nodiscard]] TimestampTexts SplitTimestampText(const Regional& regional,
                                                const DateTime& timestamp);

}  // namespace tavorel
