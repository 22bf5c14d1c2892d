#pragma once

#include "core/time/time_zone.h"

namespace tavorel {

// The zone of the process (TZ, else /etc/localtime), through the C library's tables, so that
// dates before 1970 and after 2038 get the offset in force on them.
class PosixTimeZone : public TimeZone {
  public:
    PosixTimeZone();

    // Takes a TZ changed since construction into account.
    void Reload();

    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override;
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override;
};

}  // namespace tavorel
