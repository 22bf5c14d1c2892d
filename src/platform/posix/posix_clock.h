#pragma once

#include "core/time/clock.h"
#include "core/time/time_zone.h"

namespace tavorel {

// The system clock shown in the zone given, so that "now" follows the same summer and winter
// rule as the file times beside it. The zone must outlive the clock.
class PosixClock : public Clock {
  public:
    explicit PosixClock(const TimeZone& zone) : zone_(zone) {}

    [[nodiscard]] DateTime Now() const override;

  private:
    const TimeZone& zone_;
};

}  // namespace tavorel
