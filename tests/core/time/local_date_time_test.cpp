/*
 * Checks when a UTC file time can be shown as a local date and time. LocalDateTimeOf gives a value
 * only if the local year lies from 1601 to 9999, so the zone's offset can decide the matter at
 * both ends. The table uses fixed offsets, and a last test uses a zone that clamps at the start of
 * the range.
 */
#include "core/time/local_date_time.h"

#include <gtest/gtest.h>

#include "core/time/fixed_offset_time_zone.h"

namespace tavorel {
namespace {

// Dereferences the conversion unchecked, so value must be a date that a FILETIME can hold. That
// includes years past 9999, which the cases need.
FILETIME Utc(DateTime value, std::uint64_t extraTicks = 0) {
    return FileTimeFromTicks(Ticks(*SystemTimeToFileTime(SystemTimeFromDateTime(value))) +
                             extraTicks);
}

// A zone that holds a local time before 1601 at the range's start, as the system's zone does.
class HeldAtTheStart : public TimeZone {
  public:
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        // Undoes UtcToLocal except where that was clamped: 00:30 UTC becomes local 00:00, which
        // comes back as 01:00.
        return FileTimeFromTicks(Ticks(local) + kHour);
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override {
        // Ticks are unsigned, so subtracting an hour from less than an hour would wrap to a huge
        // time. Zero is returned instead.
        return FileTimeFromTicks(Ticks(utc) < kHour ? 0 : Ticks(utc) - kHour);
    }

  private:
    static constexpr std::uint64_t kHour = 3600ULL * kTicksPerSecond;
};

struct LocalCase {
    const char* name;
    int minutesEast;
    FILETIME utc;
    std::optional<DateTime> local;
};
void PrintTo(const LocalCase& c, std::ostream* os) { *os << c.name; }

class LocalDateTimeTable : public ::testing::TestWithParam<LocalCase> {};

TEST_P(LocalDateTimeTable, ShownOnlyWithinTheYearsOfTheBoxes) {
    const LocalCase& c = GetParam();
    const FixedOffsetTimeZone zone(c.minutesEast);
    // Compares optionals directly, so an expected nullopt is checked the same way as a date.
    EXPECT_EQ(LocalDateTimeOf(c.utc, zone), c.local);
}

// 22:00:00 UTC plus 120 minutes is already year 10000, while 21:59:59 is still 23:59:59 of 9999.
// At the start, 04:59:59 UTC less 300 minutes falls in 1600, and 05:00:00 is the first moment of
// 1601. The extra 9,999,999 ticks, one short of a second, must be dropped, as rounding up would
// reach year 10000.
INSTANTIATE_TEST_SUITE_P(
    Times, LocalDateTimeTable,
    ::testing::Values(
        LocalCase{"an_ordinary_time", 120, Utc({2024, 5, 1, 10, 0, 0}),
                  DateTime{2024, 5, 1, 12, 0, 0}},
        LocalCase{"the_last_second_of_9999_in_utc", 0, Utc({9999, 12, 31, 23, 59, 59}, 9'999'999),
                  DateTime{9999, 12, 31, 23, 59, 59}},
        LocalCase{"the_last_hours_of_9999_east_of_utc_are_10000", 120,
                  Utc({9999, 12, 31, 22, 0, 0}), std::nullopt},
        LocalCase{"two_hours_earlier_still_9999", 120, Utc({9999, 12, 31, 21, 59, 59}),
                  DateTime{9999, 12, 31, 23, 59, 59}},
        LocalCase{"the_year_10000_in_utc", 0, Utc({10000, 1, 1, 0, 0, 0}), std::nullopt},
        LocalCase{"the_year_30000_in_utc", -300, Utc({30000, 6, 1, 0, 0, 0}), std::nullopt},
        LocalCase{"the_first_hours_of_1601_west_of_utc_are_1600", -300,
                  Utc({1601, 1, 1, 4, 59, 59}), std::nullopt},
        LocalCase{"five_hours_later_1601", -300, Utc({1601, 1, 1, 5, 0, 0}),
                  DateTime{1601, 1, 1, 0, 0, 0}},
        LocalCase{"the_range_start_in_utc", 0, FileTimeFromTicks(0),
                  DateTime{1601, 1, 1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalDateTime, AZoneThatHoldsATimeBefore1601AtTheStartShowsNoDate) {
    const HeldAtTheStart zone;
    // The true local time is 23:30 on 31 December 1600, but the zone answers 1601-01-01 00:00:00.
    // That passes for a valid date, so the year alone cannot rule it out.
    EXPECT_EQ(LocalDateTimeOf(Utc({1601, 1, 1, 0, 30, 0}), zone), std::nullopt);
    // An hour later nothing is clamped, and 01:30 becomes 00:30. The parentheses keep the macro
    // from splitting its argument at the commas within the braces.
    EXPECT_EQ(LocalDateTimeOf(Utc({1601, 1, 1, 1, 30, 0}), zone), (DateTime{1601, 1, 1, 0, 30, 0}));
}

}  // namespace
}  // namespace tavorel
