#pragma once

#include "core/time/date_time.h"

namespace tavorel {

class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time, to the second.
    [[nodiscard]] virtual DateTime Now() const = 0;
};

}  // namespace tavorel
