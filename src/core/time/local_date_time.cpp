#include "core/time/local_date_time.h"

#include <cstdint>

namespace tavorel {
namespace {

std::uint64_t FirstTickOf10000() {
    static const std::uint64_t first =
        Ticks(*SystemTimeToFileTime(SYSTEMTIME{10000, 1, 6, 1, 0, 0, 0, 0}));
    return first;
}

constexpr std::uint64_t kTicksPerDay = 86'400ULL * kTicksPerSecond;

}  // namespace

bool InShownYears(FILETIME utc) { return Ticks(utc) < FirstTickOf10000(); }

std::optional<DateTime> LocalDateTimeOf(FILETIME utc, const TimeZone& timeZone) {
    if (!InShownYears(utc)) return std::nullopt;
    const FILETIME local = timeZone.UtcToLocal(utc);
    const std::uint64_t u = Ticks(utc);
    const std::uint64_t l = Ticks(local);
    // No zone is a day away from UTC: further, the conversion wrapped round an end.
    if ((u > l ? u - l : l - u) > kTicksPerDay) return std::nullopt;
    // Held at the range's start (1601-01-01 00:00 local) though that is another instant: the
    // local time lies before 1601.
    if (l == 0 && !(timeZone.LocalToUtc(local) == utc)) return std::nullopt;
    if (!InShownYears(local)) return std::nullopt;
    const std::optional<SYSTEMTIME> fields = FileTimeToSystemTime(local);
    if (!fields) return std::nullopt;
    return DateTimeFromSystemTime(*fields);
}

}  // namespace tavorel
