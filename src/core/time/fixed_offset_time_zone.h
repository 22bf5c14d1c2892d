#pragma once

// A time zone at a constant offset from UTC and without daylight saving time: for tests, which
// must not depend on the machine's zone.

#include <cstdint>

#include "core/time/time_zone.h"

namespace tavorel {

class FixedOffsetTimeZone final : public TimeZone {
  public:
    // Minutes east of UTC: 60 for UTC+1.
    explicit FixedOffsetTimeZone(int minutesEast)
        : offsetTicks_(static_cast<std::uint64_t>(static_cast<std::int64_t>(minutesEast)) * 60u *
                       static_cast<std::uint64_t>(kTicksPerSecond)) {}

    // Plain modular arithmetic: a time closer to the start of the range than the offset wraps
    // round, which LocalTextToFileTime catches.
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        return FileTimeFromTicks(Ticks(local) - offsetTicks_);
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override {
        return FileTimeFromTicks(Ticks(utc) + offsetTicks_);
    }

  private:
    std::uint64_t offsetTicks_;  // two's complement for zones west of UTC
};

}  // namespace tavorel
