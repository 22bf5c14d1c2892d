#pragma once

#include "core/time/time_zone.h"

namespace tavorel {

// The user's zone as Windows keeps it, with the rules of each year, not only the current ones. The
// zone is read afresh on each conversion, so a change made in the settings while Tavorel runs
// applies at once.
class Win32TimeZone final : public TimeZone {
  public:
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override;
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override;
};

}  // namespace tavorel
