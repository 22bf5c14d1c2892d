#include "core/regional/local_text_to_file_time.h"

#include "core/regional/date_time_reading.h"

namespace tavorel {
namespace {

// No zone on Earth is more than a day away from UTC; a larger gap means the zone's arithmetic
// ran past the start (or end) of the file-time range and wrapped around.
constexpr std::uint64_t kLargestZoneGapTicks = 26ull * 3600 * kTicksPerSecond;

bool Near(FILETIME a, FILETIME b) {
    const std::uint64_t x = Ticks(a);
    const std::uint64_t y = Ticks(b);
    return (x > y ? x - y : y - x) <= kLargestZoneGapTicks;
}

}  // namespace

std::optional<FILETIME> LocalTextToFileTime(std::string_view dateTimeText, const Regional& regional,
                                            const TimeZone& timeZone) {
    const auto value = ReadDateTime(regional.Rules(), dateTimeText);
    if (!value) return std::nullopt;
    const SYSTEMTIME record = SystemTimeFromDateTime(*value);
    const auto local = SystemTimeToFileTime(record);
    if (!local) return std::nullopt;
    const FILETIME utc = timeZone.LocalToUtc(*local);
    if (!Near(utc, *local)) return std::nullopt;
    // A wall time that the clocks skip (02:30 on the night they go forward) is no instant at all:
    // read with the offset before the change, it would be shown back as another hour.
    if (!(timeZone.UtcToLocal(utc) == *local)) return std::nullopt;
    return utc;
}

}  // namespace tavorel
