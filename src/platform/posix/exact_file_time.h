#pragma once

// Between the kernel's times (seconds and nanoseconds since 1970) and a file time with the
// nanoseconds past its last 100 ns tick, so that a time read and written back is the same to
// the nanosecond.

#include <time.h>

#include <cstdint>

#include "core/time/file_time.h"

namespace tavorel {

struct ExactFileTime {
    FILETIME ticks{};
    std::uint8_t beyondTicks = 0;  // 0 to 99
    friend bool operator==(const ExactFileTime&, const ExactFileTime&) = default;
};

// Times before 1601, which no file time holds, read as its start; times past the file time's
// end as its end.
[[nodiscard]] ExactFileTime ExactFileTimeOf(std::int64_t unixSeconds, std::uint32_t nanoseconds);
// From 1601 to the end of 9999 (UTC), the years that the boxes show and a file time holds.
[[nodiscard]] bool InShownRange(std::int64_t unixSeconds);
[[nodiscard]] timespec TimespecOf(FILETIME ticks, std::uint8_t beyondTicks);

}  // namespace tavorel
