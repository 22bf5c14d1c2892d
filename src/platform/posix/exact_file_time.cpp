/*
 * Splits kernel times into 100 ns ticks since 1601 plus the 0 to 99 ns left over, and joins the
 * two again.
 */
#include "exact_file_time.h"

#include <limits>

namespace tavorel {

ExactFileTime ExactFileTimeOf(std::int64_t unixSeconds, std::uint32_t nanoseconds) {
    // One second is held back so that adding the fraction's ticks below cannot overflow.
    constexpr std::uint64_t kLastSecond =
        std::numeric_limits<std::uint64_t>::max() / kTicksPerSecond - 1;
    if (unixSeconds < -kSecondsFrom1601To1970) return {FileTimeFromTicks(0), 0};
    const auto since1601 = static_cast<std::uint64_t>(unixSeconds + kSecondsFrom1601To1970);
    if (since1601 > kLastSecond) {
        return {FileTimeFromTicks(std::numeric_limits<std::uint64_t>::max()), 0};
    }
    const std::uint32_t within = nanoseconds % 1'000'000'000u;
    // 123,456,789 ns gives 1,234,567 ticks and 89 ns beyond, which TimespecOf joins back into
    // 123,456,789.
    return {FileTimeFromTicks(since1601 * kTicksPerSecond + within / 100),
            static_cast<std::uint8_t>(within % 100)};
}

bool InShownRange(std::int64_t unixSeconds) {
    // 9999-12-31 23:59:59 UTC.
    constexpr std::int64_t kLastShown = 253'402'300'799;
    return unixSeconds >= -kSecondsFrom1601To1970 && unixSeconds <= kLastShown;
}

timespec TimespecOf(FILETIME ticks, std::uint8_t beyondTicks) {
    const std::uint64_t all = Ticks(ticks);
    timespec value{};
    // Signed before the subtraction, since times before 1970 have negative seconds; tv_nsec is
    // never negative.
    value.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(all / kTicksPerSecond) -
                                       kSecondsFrom1601To1970);
    value.tv_nsec = static_cast<long>((all % kTicksPerSecond) * 100 + beyondTicks % 100);
    return value;
}

}  // namespace tavorel
