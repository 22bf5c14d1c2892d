#pragma once

#include "core/time/file_time.h"

namespace tavorel {

// The user's time zone. Both directions use the offset from UTC in force on the date converted,
// so that a time shown and read back gives the same instant, summer or winter.
//
// Local wall times that happen twice (the hour repeated when clocks go back) and those that never
// happen (the hour skipped when clocks go forward) are both read with the offset in force just
// before the change: a repeated time gives its first occurrence, a skipped time gives the instant
// the clock would show had it not moved (02:30 skipped in Paris is shown as 03:30 afterwards).
//
// Threads: any thread may convert, several at once (the preview converts on its own); a
// conversion changes nothing.
class TimeZone {
  public:
    virtual ~TimeZone() = default;
    [[nodiscard]] virtual FILETIME LocalToUtc(FILETIME local) const = 0;
    [[nodiscard]] virtual FILETIME UtcToLocal(FILETIME utc) const = 0;
};

}  // namespace tavorel
