#pragma once

#include "core/time/clock.h"

namespace tavorel {

class Win32Clock final : public Clock {
  public:
    [[nodiscard]] DateTime Now() const override;
};

}  // namespace tavorel
