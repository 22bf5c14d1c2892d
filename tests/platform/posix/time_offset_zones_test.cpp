// Shifting by whole days through the system's own zone tables, in the zones whose changes of
// clocks the core's tests compute by themselves.

#include <gtest/gtest.h>

#include "core/rules/time_offset.h"
#include "posix_time_zone.h"
#include "scoped_time_zone.h"

namespace tavorel {
namespace {

// The conversion's result is dereferenced unchecked, so value must be a date that FILETIME can
// hold.
FILETIME Utc(DateTime value) { return *SystemTimeToFileTime(SystemTimeFromDateTime(value)); }

struct ZoneShiftCase {
    const char* name;
    const char* zone;
    DateTime fromUtc;
    TimeOffset offset;
    DateTime toUtc;
};

// One day is added on the local clock, not as 24 hours: in paris_spring 08:15 UTC is 09:15 local,
// and 09:15 the next day, in summer time, is 07:15 UTC. A local time that the change skips keeps
// the offset from before it: 02:30 in Paris on 31 March gives 01:30 UTC, which clocks there show
// as 03:30. One that occurs twice means the first: 02:30 on 27 October is 00:30 UTC, not 01:30.
TEST(ShiftFileTimeInSystemZones, KeepsTheWallClockAcrossEachChange) {
    const ZoneShiftCase cases[] = {
        {"paris_spring",
         "Europe/Paris",
         {2019, 3, 30, 8, 15, 0},
         {1, 0, 0, 0, false},
         {2019, 3, 31, 7, 15, 0}},
        {"paris_autumn",
         "Europe/Paris",
         {2019, 10, 26, 7, 15, 0},
         {1, 0, 0, 0, false},
         {2019, 10, 27, 8, 15, 0}},
        {"paris_missing_hour",
         "Europe/Paris",
         {2019, 3, 30, 1, 30, 0},
         {1, 0, 0, 0, false},
         {2019, 3, 31, 1, 30, 0}},
        {"paris_repeated_hour",
         "Europe/Paris",
         {2019, 10, 26, 0, 30, 0},
         {1, 0, 0, 0, false},
         {2019, 10, 27, 0, 30, 0}},
        {"new_york_spring",
         "America/New_York",
         {2019, 3, 9, 14, 15, 0},
         {1, 0, 0, 0, false},
         {2019, 3, 10, 13, 15, 0}},
        {"new_york_autumn",
         "America/New_York",
         {2019, 11, 2, 13, 15, 0},
         {1, 0, 0, 0, false},
         {2019, 11, 3, 14, 15, 0}},
        {"new_york_missing_hour",
         "America/New_York",
         {2019, 3, 9, 7, 30, 0},
         {1, 0, 0, 0, false},
         {2019, 3, 10, 7, 30, 0}},
        {"new_york_repeated_hour",
         "America/New_York",
         {2019, 11, 2, 5, 30, 0},
         {1, 0, 0, 0, false},
         {2019, 11, 3, 5, 30, 0}},
    };
    for (const ZoneShiftCase& c : cases) {
        // Declared before timeZone, so it is destroyed after it and outlasts the shift and its
        // checks in each pass.
        const testing::ScopedTimeZone zone(c.zone);
        const PosixTimeZone timeZone;
        const auto shifted = ShiftFileTime(Utc(c.fromUtc), c.offset, timeZone);
        ASSERT_TRUE(shifted.has_value()) << c.name;
        EXPECT_EQ(DateTimeFromSystemTime(*FileTimeToSystemTime(*shifted)), c.toUtc) << c.name;
    }
}

}  // namespace
}  // namespace tavorel
