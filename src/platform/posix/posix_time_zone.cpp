#include "posix_time_zone.h"

#include <time.h>

#include <algorithm>
#include <cstdint>

namespace tavorel {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Seconds east of UTC in force at the instant given.
std::int64_t OffsetAt(std::int64_t unixSeconds) {
    const auto t = static_cast<time_t>(unixSeconds);
    tm fields{};
    if (localtime_r(&t, &fields) == nullptr) return 0;
    return fields.tm_gmtoff;
}

// The interface has no failure: an instant pushed past either end of the file-time range by
// the offset is held at that end rather than wrapped round to a date thousands of years away.
FILETIME FileTimeFromUnixSecondsClamped(std::int64_t seconds, std::uint64_t subSecondTicks) {
    if (seconds < -kSecondsFrom1601To1970) return FileTimeFromTicks(0);
    const auto since1601 = static_cast<std::uint64_t>(seconds + kSecondsFrom1601To1970);
    if (since1601 > (UINT64_MAX - subSecondTicks) / kTicksPerSecond) {
        return FileTimeFromTicks(UINT64_MAX);
    }
    return FileTimeFromTicks(since1601 * kTicksPerSecond + subSecondTicks);
}

std::uint64_t SubSecondTicks(FILETIME t) { return Ticks(t) % kTicksPerSecond; }

}  // namespace

PosixTimeZone::PosixTimeZone() { tzset(); }

void PosixTimeZone::Reload() { tzset(); }

FILETIME PosixTimeZone::LocalToUtc(FILETIME local) const {
    // The local fields read as if they were UTC. The offset that applies is one of those in
    // force a day before and a day after (no zone changes twice within two days); a candidate
    // is right when the instant it gives has that very offset.
    const std::int64_t wall = UnixSeconds(local);
    const std::int64_t before = OffsetAt(wall - kSecondsPerDay);
    const std::int64_t after = OffsetAt(wall + kSecondsPerDay);

    const bool beforeFits = OffsetAt(wall - before) == before;
    const bool afterFits = OffsetAt(wall - after) == after;
    std::int64_t utc = wall - before;
    if (beforeFits && afterFits) {
        // The hour repeated when clocks go back: its first occurrence.
        utc = std::min(wall - before, wall - after);
    } else if (afterFits) {
        utc = wall - after;
    }
    // Neither fits: the hour skipped when clocks go forward, read with the offset from before
    // the change, which is where `utc` already stands.
    return FileTimeFromUnixSecondsClamped(utc, SubSecondTicks(local));
}

FILETIME PosixTimeZone::UtcToLocal(FILETIME utc) const {
    const std::int64_t seconds = UnixSeconds(utc);
    return FileTimeFromUnixSecondsClamped(seconds + OffsetAt(seconds), SubSecondTicks(utc));
}

}  // namespace tavorel
