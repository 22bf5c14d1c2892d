/*
 * Checks ShiftFileTime by moving instants given in UTC and comparing the result, again in UTC,
 * across clock changes in Paris and New York and at both ends of the date range. The rows show two
 * kinds of step: days keep the wall clock of the zone, while hours, minutes and seconds are exact
 * time gone by. Each row names its zone through a function, which the one parameterized test calls
 * when it runs. A row without an expected time stands for a shift that must give nothing. A last
 * test covers the fraction of a second, which the table's whole-second values cannot show.
 */
#include "core/rules/time_offset.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/time/fixed_offset_time_zone.h"
#include "daylight_zones.h"

namespace tavorel {
namespace {

// Both conversions are taken to succeed, so a row's starting time must be a real date from 1601
// on.
FILETIME Utc(DateTime value) { return *SystemTimeToFileTime(SystemTimeFromDateTime(value)); }

// Built at the first call and kept until the program ends, so the reference stays valid for every
// row that uses it.
const TimeZone& Paris() {
    static const auto zone = testing::DaylightZone::Paris();
    return zone;
}
const TimeZone& NewYork() {
    static const auto zone = testing::DaylightZone::NewYork();
    return zone;
}
// No clock change ever happens here, so a day is always 24 hours and the rows using it test plain
// arithmetic and the limits of the range.
const TimeZone& UtcZone() {
    static const FixedOffsetTimeZone zone(0);
    return zone;
}

struct OffsetCase {
    const char* name;
    // A function rather than a reference, so that filling the table builds no zone.
    const TimeZone& (*zone)();
    DateTime fromUtc;
    // Days, hours, minutes, seconds, then whether to go back: {2, 3, 4, 5, false} takes 14 July
    // 09:15:00 to 16 July 12:19:05, and with true to 12 July 06:10:55. Over the New York autumn
    // change, one day from 13:15 UTC lands on 14:15 UTC, 25 hours on, while 30 hours land on 19:15
    // UTC, exactly 30 on.
    TimeOffset offset;
    std::optional<DateTime> toUtc;  // nothing: out of range
};
// GoogleTest finds this by argument lookup and uses it to show a row in its messages, so it must
// stay in the namespace of OffsetCase.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

// Empty, as the rows need no shared setup; it ties the row type to the suite's name.
class ShiftFileTimeTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ShiftFileTimeTable, GivesTheInstantExpected) {
    const OffsetCase& c = GetParam();
    // The zone matters even for the result in UTC: it decides how long a day step lasts.
    const auto shifted = ShiftFileTime(Utc(c.fromUtc), c.offset, c.zone());
    // Such a row ends here, since there is no value to convert and the check that follows would
    // fail it.
    if (!c.toUtc) {
        EXPECT_FALSE(shifted.has_value());
        return;
    }
    ASSERT_TRUE(shifted.has_value());
    // Compared as calendar fields and not as ticks, so a failing row can be read against the
    // table.
    EXPECT_EQ(DateTimeFromSystemTime(*FileTimeToSystemTime(*shifted)), *c.toUtc);
}

// 2019 in Paris: clocks forward on 31 March at 01:00 UTC, back on 27 October at 01:00 UTC.
// In New York: forward on 10 March at 07:00 UTC, back on 3 November at 06:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ShiftFileTimeTable,
    ::testing::Values(
        // 09:15 CET on the 30th, a day later 09:15 CEST: 23 hours went by.
        OffsetCase{"paris_day_over_spring_keeps_wall_clock",
                   Paris,
                   {2019, 3, 30, 8, 15, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 3, 31, 7, 15, 0}},
        OffsetCase{"paris_day_over_autumn_keeps_wall_clock",
                   Paris,
                   {2019, 10, 26, 7, 15, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 10, 27, 8, 15, 0}},
        OffsetCase{"paris_day_back_over_spring",
                   Paris,
                   {2019, 3, 31, 7, 15, 0},
                   {1, 0, 0, 0, true},
                   DateTime{2019, 3, 30, 8, 15, 0}},
        OffsetCase{"paris_24_hours_over_spring_are_exact",
                   Paris,
                   {2019, 3, 30, 8, 15, 0},
                   {0, 24, 0, 0, false},
                   DateTime{2019, 3, 31, 8, 15, 0}},
        // 02:30 on the 31st never happens: read with the winter offset, 03:30 CEST.
        OffsetCase{"paris_day_onto_the_missing_hour",
                   Paris,
                   {2019, 3, 30, 1, 30, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 3, 31, 1, 30, 0}},
        // 02:30 on the 27th happens twice: the first, still CEST.
        OffsetCase{"paris_day_onto_the_repeated_hour",
                   Paris,
                   {2019, 10, 26, 0, 30, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 10, 27, 0, 30, 0}},
        OffsetCase{"new_york_day_over_spring_keeps_wall_clock",
                   NewYork,
                   {2019, 3, 9, 14, 15, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 3, 10, 13, 15, 0}},
        OffsetCase{"new_york_day_over_autumn_keeps_wall_clock",
                   NewYork,
                   {2019, 11, 2, 13, 15, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 11, 3, 14, 15, 0}},
        OffsetCase{"new_york_hours_over_autumn_are_exact",
                   NewYork,
                   {2019, 11, 2, 13, 15, 0},
                   {0, 30, 0, 0, false},
                   DateTime{2019, 11, 3, 19, 15, 0}},
        OffsetCase{"new_york_day_onto_the_missing_hour",
                   NewYork,
                   {2019, 3, 9, 7, 30, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 3, 10, 7, 30, 0}},
        OffsetCase{"new_york_day_onto_the_repeated_hour",
                   NewYork,
                   {2019, 11, 2, 5, 30, 0},
                   {1, 0, 0, 0, false},
                   DateTime{2019, 11, 3, 5, 30, 0}},
        OffsetCase{"every_unit_at_once",
                   UtcZone,
                   {2019, 7, 14, 9, 15, 0},
                   {2, 3, 4, 5, false},
                   DateTime{2019, 7, 16, 12, 19, 5}},
        OffsetCase{"every_unit_back",
                   UtcZone,
                   {2019, 7, 14, 9, 15, 0},
                   {2, 3, 4, 5, true},
                   DateTime{2019, 7, 12, 6, 10, 55}},
        OffsetCase{"a_camera_an_hour_ahead",
                   Paris,
                   {2019, 7, 14, 9, 15, 0},
                   {0, 1, 0, 0, true},
                   DateTime{2019, 7, 14, 8, 15, 0}},
        OffsetCase{"down_to_1601",
                   UtcZone,
                   {1601, 1, 1, 0, 0, 1},
                   {0, 0, 0, 1, true},
                   DateTime{1601, 1, 1, 0, 0, 0}},
        OffsetCase{"before_1601", UtcZone, {1601, 1, 1, 0, 0, 0}, {0, 0, 0, 1, true}, std::nullopt},
        OffsetCase{
            "a_day_before_1601", UtcZone, {1601, 1, 1, 12, 0, 0}, {1, 0, 0, 0, true}, std::nullopt},
        OffsetCase{"up_to_9999",
                   UtcZone,
                   {9999, 12, 31, 23, 59, 58},
                   {0, 0, 0, 1, false},
                   DateTime{9999, 12, 31, 23, 59, 59}},
        OffsetCase{
            "past_9999", UtcZone, {9999, 12, 31, 23, 59, 59}, {0, 0, 0, 1, false}, std::nullopt},
        // 22:59:59 UTC is already the last second of 9999 on the clocks of Paris.
        OffsetCase{"past_9999_on_the_local_clock",
                   Paris,
                   {9999, 12, 31, 22, 59, 59},
                   {0, 0, 0, 1, false},
                   std::nullopt},
        OffsetCase{
            "a_day_past_9999", Paris, {9999, 12, 31, 12, 0, 0}, {1, 0, 0, 0, false}, std::nullopt},
        OffsetCase{"more_days_than_the_range_holds",
                   UtcZone,
                   {2019, 7, 14, 9, 15, 0},
                   {4'000'000, 0, 0, 0, false},
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftFileTime, KeepsTheSubSecondsOfTheTimeShifted) {
    // 1'234'567 ticks of 100 nanoseconds are 0.1234567 seconds, a fraction finer than the
    // milliseconds of a SYSTEMTIME.
    const FILETIME from = FileTimeFromTicks(Ticks(Utc({2019, 7, 14, 9, 15, 0})) + 1'234'567);
    // A day and an hour together, so that the fraction has to come through the wall clock step as
    // well as the exact one.
    const auto shifted = ShiftFileTime(from, {1, 1, 0, 0, false}, Paris());
    ASSERT_TRUE(shifted.has_value());
    // A shift that went through a SYSTEMTIME without putting the rest back would leave 1'230'000
    // here.
    EXPECT_EQ(Ticks(*shifted) % kTicksPerSecond, 1'234'567u);
}

}  // namespace
}  // namespace tavorel
