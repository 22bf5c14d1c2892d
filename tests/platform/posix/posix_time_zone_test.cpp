#include "posix_time_zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/time/date_time.h"
#include "core/time/file_time.h"
#include "scoped_time_zone.h"

namespace tavorel {
namespace {

using testing::ScopedTimeZone;

FILETIME At(const DateTime& value) { return *SystemTimeToFileTime(SystemTimeFromDateTime(value)); }

DateTime Fields(FILETIME value) { return DateTimeFromSystemTime(*FileTimeToSystemTime(value)); }

std::string Text(const DateTime& v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month, v.day,
                  v.hour, v.minute, v.second);
    return buffer;
}

int LastSunday(int year, int month) {
    int day = DaysInMonth(year, month);
    while (DayOfWeek(year, month, day) != 0) --day;
    return day;
}

// Paris's rule since 1996, worked out independently of the C library: summer time from the
// last Sunday of March at 03:00 (02:00 never happens) to the last Sunday of October at 03:00
// (02:00 to 03:00 happens twice, and its first occurrence is summer time).
std::int64_t ParisOffset(const DateTime& local) {
    const DateTime start{local.year, 3, LastSunday(local.year, 3), 3, 0, 0};
    const DateTime end{local.year, 10, LastSunday(local.year, 10), 3, 0, 0};
    return local >= start && local < end ? 7200 : 3600;
}

bool InParisSkippedHour(const DateTime& local) {
    return local.month == 3 && local.day == LastSunday(local.year, 3) && local.hour == 2;
}

TEST(PosixTimeZoneTest, ParisRoundTripOverManyYears) {
    ScopedTimeZone zone("Europe/Paris");
    PosixTimeZone paris;
    // Steps of 7 h 13 min 17 s reach every hour of the day and varied minutes and seconds.
    const std::uint64_t step = (7 * 3600 + 13 * 60 + 17) * kTicksPerSecond;
    const std::uint64_t last = Ticks(At({2030, 12, 31, 23, 59, 59}));
    int skipped = 0;
    for (std::uint64_t ticks = Ticks(At({2007, 1, 1, 0, 0, 0})); ticks <= last; ticks += step) {
        const FILETIME wall = FileTimeFromTicks(ticks);
        const DateTime local = Fields(wall);
        const FILETIME utc = paris.LocalToUtc(wall);
        ASSERT_EQ(UnixSeconds(wall) - UnixSeconds(utc), ParisOffset(local)) << Text(local);
        const FILETIME back = paris.UtcToLocal(utc);
        if (InParisSkippedHour(local)) {
            ++skipped;
            EXPECT_EQ(UnixSeconds(back) - UnixSeconds(wall), 3600) << Text(local);
        } else {
            ASSERT_EQ(Ticks(back), Ticks(wall)) << Text(local);
        }
    }
    EXPECT_GT(skipped, 0) << "the steps never met a skipped hour";
}

struct Conversion {
    const char* what;
    const char* zone;
    DateTime local;
    DateTime utc;
    DateTime shownAfterwards;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.what; }

class ZoneConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(ZoneConversionTest, LocalToUtcAndBack) {
    const Conversion& c = GetParam();
    ScopedTimeZone zone(c.zone);
    PosixTimeZone timeZone;
    const FILETIME utc = timeZone.LocalToUtc(At(c.local));
    EXPECT_EQ(Text(Fields(utc)), Text(c.utc));
    EXPECT_EQ(Text(Fields(timeZone.UtcToLocal(utc))), Text(c.shownAfterwards));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneConversionTest,
    ::testing::Values(Conversion{"ParisWinter",
                                 "Europe/Paris",
                                 {2013, 1, 15, 12, 0, 0},
                                 {2013, 1, 15, 11, 0, 0},
                                 {2013, 1, 15, 12, 0, 0}},
                      Conversion{"ParisSummer",
                                 "Europe/Paris",
                                 {2013, 7, 15, 12, 0, 0},
                                 {2013, 7, 15, 10, 0, 0},
                                 {2013, 7, 15, 12, 0, 0}},
                      Conversion{"ParisSkippedHour",
                                 "Europe/Paris",
                                 {2013, 3, 31, 2, 30, 0},
                                 {2013, 3, 31, 1, 30, 0},
                                 {2013, 3, 31, 3, 30, 0}},
                      Conversion{"OsloSkippedHour",
                                 "Europe/Oslo",
                                 {2013, 3, 31, 2, 30, 0},
                                 {2013, 3, 31, 1, 30, 0},
                                 {2013, 3, 31, 3, 30, 0}},
                      Conversion{"OsloRepeatedHourGivesFirst",
                                 "Europe/Oslo",
                                 {2013, 10, 27, 2, 30, 0},
                                 {2013, 10, 27, 0, 30, 0},
                                 {2013, 10, 27, 2, 30, 0}},
                      Conversion{"OsloJustAfterRepeatedHour",
                                 "Europe/Oslo",
                                 {2013, 10, 27, 3, 0, 0},
                                 {2013, 10, 27, 2, 0, 0},
                                 {2013, 10, 27, 3, 0, 0}},
                      Conversion{"NewYorkSkippedHour",
                                 "America/New_York",
                                 {2024, 3, 10, 2, 30, 0},
                                 {2024, 3, 10, 7, 30, 0},
                                 {2024, 3, 10, 3, 30, 0}},
                      Conversion{"NewYorkRepeatedHourGivesFirst",
                                 "America/New_York",
                                 {2024, 11, 3, 1, 30, 0},
                                 {2024, 11, 3, 5, 30, 0},
                                 {2024, 11, 3, 1, 30, 0}},
                      // Clocks went forward at midnight: the skipped time stays on its own day.
                      Conversion{"SaoPauloSkippedMidnight",
                                 "America/Sao_Paulo",
                                 {2008, 10, 19, 0, 30, 0},
                                 {2008, 10, 19, 3, 30, 0},
                                 {2008, 10, 19, 1, 30, 0}},
                      Conversion{"SaoPauloRepeatedHourGivesFirst",
                                 "America/Sao_Paulo",
                                 {2009, 2, 14, 23, 30, 0},
                                 {2009, 2, 15, 1, 30, 0},
                                 {2009, 2, 14, 23, 30, 0}},
                      Conversion{"ParisBefore1970",
                                 "Europe/Paris",
                                 {1950, 7, 1, 13, 0, 0},
                                 {1950, 7, 1, 12, 0, 0},
                                 {1950, 7, 1, 13, 0, 0}},
                      Conversion{"NewYorkBefore1970Summer",
                                 "America/New_York",
                                 {1960, 7, 1, 12, 0, 0},
                                 {1960, 7, 1, 16, 0, 0},
                                 {1960, 7, 1, 12, 0, 0}},
                      // Local mean time, 9 min 21 s ahead of UTC, before France kept standard time.
                      Conversion{"ParisIn1601",
                                 "Europe/Paris",
                                 {1601, 6, 1, 12, 9, 21},
                                 {1601, 6, 1, 12, 0, 0},
                                 {1601, 6, 1, 12, 9, 21}},
                      Conversion{"UtcFirstSecondOfFileTime",
                                 "UTC",
                                 {1601, 1, 1, 0, 0, 0},
                                 {1601, 1, 1, 0, 0, 0},
                                 {1601, 1, 1, 0, 0, 0}},
                      // The first second that a 32-bit count of seconds cannot hold.
                      Conversion{"ParisPast2038",
                                 "Europe/Paris",
                                 {2038, 1, 19, 4, 14, 8},
                                 {2038, 1, 19, 3, 14, 8},
                                 {2038, 1, 19, 4, 14, 8}},
                      Conversion{"ParisSummer2050",
                                 "Europe/Paris",
                                 {2050, 7, 1, 12, 0, 0},
                                 {2050, 7, 1, 10, 0, 0},
                                 {2050, 7, 1, 12, 0, 0}},
                      Conversion{"ParisSkippedHour2100",
                                 "Europe/Paris",
                                 {2100, 3, 28, 2, 30, 0},
                                 {2100, 3, 28, 1, 30, 0},
                                 {2100, 3, 28, 3, 30, 0}},
                      Conversion{"ParisSummer9999",
                                 "Europe/Paris",
                                 {9999, 7, 15, 12, 0, 0},
                                 {9999, 7, 15, 10, 0, 0},
                                 {9999, 7, 15, 12, 0, 0}},
                      Conversion{"ParisLastSecondOf9999",
                                 "Europe/Paris",
                                 {9999, 12, 31, 23, 59, 59},
                                 {9999, 12, 31, 22, 59, 59},
                                 {9999, 12, 31, 23, 59, 59}}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return info.param.what; });

TEST(PosixTimeZoneTest, KeepsTheFractionOfASecond) {
    ScopedTimeZone zone("Europe/Paris");
    PosixTimeZone paris;
    const FILETIME local = FileTimeFromTicks(Ticks(At({2013, 7, 15, 12, 0, 0})) + 1234567);
    EXPECT_EQ(Ticks(paris.LocalToUtc(local)) % kTicksPerSecond, 1234567u);
    EXPECT_EQ(Ticks(paris.UtcToLocal(local)) % kTicksPerSecond, 1234567u);
}

// Paris was ahead of UTC on 1 January 1601, so its first local minutes fall before the first
// file time: they are held at it rather than wrapped round.
TEST(PosixTimeZoneTest, HoldsTimesBeforeTheFirstFileTimeAtIt) {
    ScopedTimeZone zone("Europe/Paris");
    PosixTimeZone paris;
    EXPECT_EQ(Ticks(paris.LocalToUtc(At({1601, 1, 1, 0, 0, 0}))), 0u);
    ScopedTimeZone newYork("America/New_York");
    PosixTimeZone behindUtc;
    EXPECT_EQ(Ticks(behindUtc.UtcToLocal(At({1601, 1, 1, 0, 0, 0}))), 0u);
}

TEST(PosixTimeZoneTest, ReloadFollowsAChangedZone) {
    ScopedTimeZone zone("Europe/Paris");
    PosixTimeZone timeZone;
    const FILETIME noon = At({2013, 7, 15, 12, 0, 0});
    EXPECT_EQ(Text(Fields(timeZone.UtcToLocal(noon))), "2013-07-15 14:00:00");
    setenv("TZ", "Asia/Tokyo", 1);
    timeZone.Reload();
    EXPECT_EQ(Text(Fields(timeZone.UtcToLocal(noon))), "2013-07-15 21:00:00");
}

}  // namespace
}  // namespace tavorel
