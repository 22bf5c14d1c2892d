/*
 * Checks the conversions between a calendar record and a FILETIME count, and the weekday that the
 * record carries. Each table row goes from date to count and back, so an error in either direction
 * shows. The other tests cover dates that have no FILETIME and the weekday numbering.
 */
#include "core/time/file_time.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

struct CalendarCase {
    const char* name;
    DateTime value;
    std::int64_t unixSeconds;
};
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class FileTimeCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(FileTimeCalendar, RecordAndCountAgreeBothWays) {
    const CalendarCase& c = GetParam();
    const auto ft = SystemTimeToFileTime(SystemTimeFromDateTime(c.value));
    // Needed before the dereferences below, as the conversion returns nothing for a date it cannot
    // hold.
    ASSERT_TRUE(ft.has_value());
    EXPECT_EQ(UnixSeconds(*ft), c.unixSeconds);
    const auto back = FileTimeToSystemTime(*ft);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(DateTimeFromSystemTime(*back), c.value);
}

// The first row is FILETIME zero, hence the negative count. 2,147,483,648 is 2^31, one more than a
// signed 32-bit count can hold.
INSTANTIATE_TEST_SUITE_P(
    Dates, FileTimeCalendar,
    ::testing::Values(CalendarCase{"start_of_range", {1601, 1, 1, 0, 0, 0}, -11'644'473'600},
                      CalendarCase{"unix_epoch", {1970, 1, 1, 0, 0, 0}, 0},
                      CalendarCase{"christmas_2007", {2007, 12, 25, 14, 30, 0}, 1'198'593'000},
                      CalendarCase{"leap_day_2000", {2000, 2, 29, 23, 59, 59}, 951'868'799},
                      CalendarCase{"past_2038", {2038, 1, 19, 3, 14, 8}, 2'147'483'648},
                      CalendarCase{"year_9999", {9999, 12, 31, 23, 59, 59}, 253'402'300'799}),
    [](const auto& info) { return std::string(info.param.name); });

// The first is one second before the range begins. The others are no real times: 2007 has no 29
// February, and hour 24 is refused, not carried into the next day.
TEST(FileTime, RecordOutsideTheRangeHasNoFileTime) {
    EXPECT_FALSE(SystemTimeToFileTime(SystemTimeFromDateTime({1600, 12, 31, 23, 59, 59})));
    EXPECT_FALSE(SystemTimeToFileTime(SystemTimeFromDateTime({2007, 2, 29, 0, 0, 0})));
    EXPECT_FALSE(SystemTimeToFileTime(SystemTimeFromDateTime({2007, 12, 25, 24, 0, 0})));
}

// The weekday is worked out from the date, with Sunday as 0, so callers need not supply it.
TEST(FileTime, DayOfWeekCountsFromSunday) {
    EXPECT_EQ(SystemTimeFromDateTime({2007, 12, 25, 0, 0, 0}).wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(SystemTimeFromDateTime({1601, 1, 1, 0, 0, 0}).wDayOfWeek, 1);    // a Monday
    EXPECT_EQ(SystemTimeFromDateTime({1899, 12, 30, 0, 0, 0}).wDayOfWeek, 6);  // a Saturday
}

}  // namespace
}  // namespace tavorel
