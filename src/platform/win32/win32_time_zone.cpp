#include "win32_time_zone.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "system_time.h"

namespace tavorel {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// The rules of the user's zone that hold in the given year: a zone's rules change over the years,
// and the offset in force on the date converted is the one that counts.
//
// The *Ex conversions (SystemTimeToTzSpecificLocalTimeEx, TzSpecificLocalTimeToSystemTimeEx) do
// the same on Windows, but Wine lacks them and aborts the program on the first call; the rules of
// one year passed to the plain conversions give the same result on both.
std::optional<::TIME_ZONE_INFORMATION> ReadZoneInYear(int year,
                                                      ::DYNAMIC_TIME_ZONE_INFORMATION dynamic) {
    ::TIME_ZONE_INFORMATION zone{};
    if (::GetTimeZoneInformationForYear(static_cast<USHORT>(year), &dynamic, &zone)) return zone;
    // No rules for that year: the zone's current ones.
    zone.Bias = dynamic.Bias;
    std::copy(std::begin(dynamic.StandardName), std::end(dynamic.StandardName),
              std::begin(zone.StandardName));
    zone.StandardDate = dynamic.StandardDate;
    zone.StandardBias = dynamic.StandardBias;
    std::copy(std::begin(dynamic.DaylightName), std::end(dynamic.DaylightName),
              std::begin(zone.DaylightName));
    zone.DaylightDate = dynamic.DaylightDate;
    zone.DaylightBias = dynamic.DaylightBias;
    return zone;
}

bool SameZone(const ::DYNAMIC_TIME_ZONE_INFORMATION& a, const ::DYNAMIC_TIME_ZONE_INFORMATION& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A year's rules are read from the registry (a third of a millisecond a call under Wine, where
// the history's dialog converts 8,000 times of the files it lists): they are kept, each thread
// its own, for the few years last asked, as long as the user's zone stays the one they were
// read for; the zone itself is asked at every call, at no cost.
std::optional<::TIME_ZONE_INFORMATION> ZoneInYear(int year) {
    ::DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
    if (::GetDynamicTimeZoneInformation(&dynamic) == TIME_ZONE_ID_INVALID) return std::nullopt;
    struct Kept {
        int year = 0;
        ::DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
        std::optional<::TIME_ZONE_INFORMATION> zone;
    };
    thread_local std::array<Kept, 8> kept{};
    thread_local std::size_t next = 0;
    for (const Kept& entry : kept) {
        if (entry.zone && entry.year == year && SameZone(entry.dynamic, dynamic)) return entry.zone;
    }
    const auto zone = ReadZoneInYear(year, dynamic);
    if (zone) {
        kept[next] = {year, dynamic, zone};
        next = (next + 1) % kept.size();
    }
    return zone;
}

using ZoneCall = BOOL(WINAPI*)(const ::TIME_ZONE_INFORMATION*, const ::SYSTEMTIME*, ::SYSTEMTIME*);

// The system's calendar conversions work to the millisecond; what lies below is carried over
// unchanged, so that a conversion only ever moves a time by the zone's offset.
std::optional<std::int64_t> Convert(ZoneCall call, std::int64_t ticks) {
    if (ticks < 0) return std::nullopt;
    const std::int64_t belowMillisecond = ticks % 10'000;
    const ::FILETIME in = win32::ToSystem(FileTimeFromTicks(static_cast<std::uint64_t>(ticks)));
    ::SYSTEMTIME calendarIn{};
    if (!::FileTimeToSystemTime(&in, &calendarIn)) return std::nullopt;
    const auto zone = ZoneInYear(calendarIn.wYear);
    ::SYSTEMTIME calendarOut{};
    ::FILETIME out{};
    if (!zone || !call(&*zone, &calendarIn, &calendarOut) ||
        !::SystemTimeToFileTime(&calendarOut, &out)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(Ticks(win32::FromSystem(out))) + belowMillisecond;
}

std::optional<std::int64_t> ToLocal(std::int64_t utc) {
    return Convert(::SystemTimeToTzSpecificLocalTime, utc);
}

std::optional<std::int64_t> OffsetAt(std::int64_t utc) {
    const auto local = ToLocal(utc);
    if (!local) return std::nullopt;
    return *local - utc;
}

}  // namespace

FILETIME Win32TimeZone::UtcToLocal(FILETIME utc) const {
    const auto local = ToLocal(static_cast<std::int64_t>(Ticks(utc)));
    return local && *local >= 0 ? FileTimeFromTicks(static_cast<std::uint64_t>(*local)) : utc;
}

// Windows has its own answer for the hour repeated in autumn and the hour skipped in spring, and
// it has varied between versions. Tavorel reads both with the offset in force before the change
// (first occurrence; skipped times as the clock would have shown them), so the system's answer is
// checked against that offset and replaced where they differ.
FILETIME Win32TimeZone::LocalToUtc(FILETIME local) const {
    const auto localTicks = static_cast<std::int64_t>(Ticks(local));
    const auto system = Convert(::TzSpecificLocalTimeToSystemTime, localTicks);
    if (!system) return local;

    // A day earlier no change of offset is near, whatever the zone.
    const auto before = OffsetAt(*system - kTicksPerDay);
    std::int64_t utc = *system;
    if (before) {
        const std::int64_t withBefore = localTicks - *before;
        const auto offsetThere = OffsetAt(withBefore);
        const auto systemOffset = OffsetAt(*system);
        const bool beforeFits = offsetThere && *offsetThere == *before;
        const bool systemFits = systemOffset && *system + *systemOffset == localTicks;
        if (beforeFits || !systemFits) utc = withBefore;
    }
    return utc >= 0 ? FileTimeFromTicks(static_cast<std::uint64_t>(utc)) : local;
}

}  // namespace tavorel
