#pragma once

#include "core/time/date_time.h"

namespace tavorel {

// Threads: any thread may call it, several at once; it reads the system's clock and keeps nothing.
class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time, to the second.
    [[nodiscard]] virtual DateTime Now() const = 0;
};

}  // namespace tavorel
