#include "posix_clock.h"

#include <time.h>

#include "core/time/file_time.h"

namespace tavorel {

DateTime PosixClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A time FileTimeFromUnixSeconds cannot convert counts as tick 0.
    const FILETIME utc = FileTimeFromUnixSeconds(now.tv_sec).value_or(FileTimeFromTicks(0));
    const auto local = FileTimeToSystemTime(zone_.UtcToLocal(utc));
    if (!local) return DateTime{};
    return DateTimeFromSystemTime(*local);
}

}  // namespace tavorel
