#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/time/file_time.h"
#include "system_text.h"
#include "win32_time_zone.h"

namespace tavorel {
namespace {

constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;

FILETIME At(int year, int month, int day, int hour, int minute, int second) {
    return SystemTimeToFileTime(SystemTimeFromDateTime({year, month, day, hour, minute, second}))
        .value();
}

FILETIME Plus(FILETIME t, std::int64_t ticks) {
    return FileTimeFromTicks(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(Ticks(t)) + ticks));
}

std::string Text(FILETIME t) {
    const auto st = FileTimeToSystemTime(t).value();
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    return text;
}

// Whatever the zone: a time shown and read back is the same wall time, in every season, across
// every change of offset, over many years.
TEST(Win32TimeZone, ShownTimesReadBackAsTheSameWallTime) {
    const Win32TimeZone zone;
    // A step that is no whole number of hours or days, so the walk meets every hour of the day
    // and every season of many years; the changes of offset themselves have their own cases.
    const std::int64_t step = 3 * 24 * kTicksPerHour + 7 * kTicksPerHour +
                              13 * 60 * kTicksPerSecond + 17 * kTicksPerSecond;
    const FILETIME end = At(2040, 1, 1, 0, 0, 0);
    for (FILETIME utc = At(1990, 1, 1, 0, 0, 0); Ticks(utc) < Ticks(end); utc = Plus(utc, step)) {
        const FILETIME local = zone.UtcToLocal(utc);
        const FILETIME back = zone.LocalToUtc(local);
        ASSERT_EQ(Text(zone.UtcToLocal(back)), Text(local)) << "UTC " << Text(utc);
        // Only the hour repeated in autumn may come back as its first occurrence, earlier.
        const std::int64_t moved =
            static_cast<std::int64_t>(Ticks(utc)) - static_cast<std::int64_t>(Ticks(back));
        ASSERT_GE(moved, 0) << "UTC " << Text(utc);
        ASSERT_LE(moved, 2 * kTicksPerHour) << "UTC " << Text(utc);
    }
}

TEST(Win32TimeZone, KeepsWhatLiesBelowTheSecond) {
    const Win32TimeZone zone;
    const FILETIME utc = Plus(At(2012, 5, 6, 7, 8, 9), 1'234'567);
    EXPECT_EQ(Ticks(zone.UtcToLocal(utc)) % kTicksPerSecond, 1'234'567u);
    EXPECT_EQ(Ticks(zone.LocalToUtc(utc)) % kTicksPerSecond, 1'234'567u);
}

// Paris: UTC+1 in winter, UTC+2 from the last Sunday of March to the last Sunday of October.
bool ZoneIsParis(std::string& name) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return false;
    name = win32::Utf8FromWide(zone.TimeZoneKeyName);
    return zone.Bias == -60 && zone.StandardBias == 0 && zone.DaylightBias == -60 &&
           zone.DaylightDate.wMonth == 3 && zone.StandardDate.wMonth == 10;
}

struct ParisCase {
    const char* label;
    FILETIME local;
    FILETIME utc;
};

const ParisCase kParis[] = {
    {"winter", At(2007, 12, 25, 14, 30, 0), At(2007, 12, 25, 13, 30, 0)},
    {"summer", At(2007, 7, 14, 14, 30, 0), At(2007, 7, 14, 12, 30, 0)},
    {"last_winter_second", At(2024, 3, 31, 1, 59, 59), At(2024, 3, 31, 0, 59, 59)},
    {"first_summer_hour", At(2024, 3, 31, 3, 0, 0), At(2024, 3, 31, 1, 0, 0)},
    // The hour skipped in spring reads as the clock would have shown it: 02:30 is 03:30 summer.
    {"skipped_hour", At(2024, 3, 31, 2, 30, 0), At(2024, 3, 31, 1, 30, 0)},
    // The hour repeated in autumn reads as its first occurrence, still in summer time.
    {"repeated_hour", At(2024, 10, 27, 2, 30, 0), At(2024, 10, 27, 0, 30, 0)},
    {"after_the_repeat", At(2024, 10, 27, 3, 0, 0), At(2024, 10, 27, 2, 0, 0)},
    {"leap_day", At(2028, 2, 29, 12, 0, 0), At(2028, 2, 29, 11, 0, 0)},
};

class ParisTime : public ::testing::TestWithParam<ParisCase> {
  protected:
    void SetUp() override {
        std::string name;
        if (!ZoneIsParis(name)) {
            GTEST_SKIP() << "needs the Paris zone (TZ=Europe/Paris under Wine, as CTest sets "
                            "it); this machine's zone is \""
                         << name << "\"";
        }
    }
    Win32TimeZone zone_;
};

TEST_P(ParisTime, LocalReadsAsTheUtcOfItsDate) {
    EXPECT_EQ(Text(zone_.LocalToUtc(GetParam().local)), Text(GetParam().utc));
}

TEST_P(ParisTime, UtcShowsAsTheLocalTimeOfItsDate) {
    const FILETIME shown = zone_.UtcToLocal(GetParam().utc);
    if (std::string(GetParam().label) == "skipped_hour") {
        EXPECT_EQ(Text(shown), "2024-03-31 03:30:00");
    } else {
        EXPECT_EQ(Text(shown), Text(GetParam().local));
    }
}

INSTANTIATE_TEST_SUITE_P(Win32TimeZone, ParisTime, ::testing::ValuesIn(kParis),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tavorel
