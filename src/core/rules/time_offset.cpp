#include "core/rules/time_offset.h"

namespace tavorel {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Past this many days any offset leaves the range: it also keeps the products below in range.
constexpr std::int64_t kLargestDays = 9999LL * 366;

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= static_cast<std::int64_t>(Ticks(LatestFileTime()));
}

// Local fields further than a day from the UTC ones: the zone wrapped round an end of the range.
bool NearEachOther(FILETIME a, FILETIME b) {
    const std::uint64_t x = Ticks(a);
    const std::uint64_t y = Ticks(b);
    return (x > y ? x - y : y - x) <= static_cast<std::uint64_t>(kTicksPerDay);
}

std::optional<FILETIME> LocalPlusDays(FILETIME utc, std::int64_t days, const TimeZone& timeZone) {
    if (days == 0) return utc;
    const FILETIME local = timeZone.UtcToLocal(utc);
    if (!NearEachOther(local, utc)) return std::nullopt;
    const std::int64_t moved = static_cast<std::int64_t>(Ticks(local)) + days * kTicksPerDay;
    if (!InRange(moved)) return std::nullopt;
    const FILETIME movedLocal = FileTimeFromTicks(static_cast<std::uint64_t>(moved));
    const FILETIME back = timeZone.LocalToUtc(movedLocal);
    if (!NearEachOther(back, movedLocal)) return std::nullopt;
    return back;
}

}  // namespace

FILETIME EarliestFileTime() { return FileTimeFromTicks(0); }

FILETIME LatestFileTime() {
    static const FILETIME latest = [] {
        const auto last = SystemTimeToFileTime(SYSTEMTIME{9999, 12, 5, 31, 23, 59, 59, 999});
        return FileTimeFromTicks(Ticks(*last) + 9'999);
    }();
    return latest;
}

std::optional<FILETIME> ShiftFileTime(FILETIME utc, const TimeOffset& offset,
                                      const TimeZone& timeZone) {
    if (offset.days > kLargestDays || offset.days < -kLargestDays) return std::nullopt;
    const std::int64_t sign = offset.back ? -1 : 1;
    const std::int64_t exactSeconds = offset.hours * 3600 + offset.minutes * 60 + offset.seconds;
    if (exactSeconds > kLargestDays * 86'400 || exactSeconds < -kLargestDays * 86'400) {
        return std::nullopt;
    }
    const auto afterDays = LocalPlusDays(utc, sign * offset.days, timeZone);
    if (!afterDays) return std::nullopt;
    const std::int64_t ticks =
        static_cast<std::int64_t>(Ticks(*afterDays)) + sign * exactSeconds * kTicksPerSecond;
    if (!InRange(ticks)) return std::nullopt;
    const FILETIME result = FileTimeFromTicks(static_cast<std::uint64_t>(ticks));
    // No zone is a day away from UTC: two days inside either end of the range, the local form
    // is in it too, without the conversion that is most of a shift's cost.
    if (ticks >= 2 * kTicksPerDay &&
        ticks <= static_cast<std::int64_t>(Ticks(LatestFileTime())) - 2 * kTicksPerDay) {
        return result;
    }
    const FILETIME local = timeZone.UtcToLocal(result);
    if (!NearEachOther(local, result) || Ticks(local) > Ticks(LatestFileTime())) {
        return std::nullopt;
    }
    return result;
}

}  // namespace tavorel
