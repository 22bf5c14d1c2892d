#include "core/regional/local_text_to_file_time.h"

#include <gtest/gtest.h>

#include "core/regional/french_regional.h"
#include "core/time/fixed_offset_time_zone.h"

namespace tavorel {
namespace {

FILETIME Utc(const DateTime& value) {
    const auto ft = SystemTimeToFileTime(SystemTimeFromDateTime(value));
    EXPECT_TRUE(ft.has_value());
    return ft.value_or(FILETIME{});
}

struct ConversionCase {
    const char* name;
    std::string text;
    int minutesEast;
    std::optional<DateTime> utc;
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class LocalTextConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(LocalTextConversion, GivesTheUtcFileTimeOrNothing) {
    const ConversionCase& c = GetParam();
    const FrenchRegional regional;
    const FixedOffsetTimeZone zone(c.minutesEast);
    const auto result = LocalTextToFileTime(c.text, regional, zone);
    ASSERT_EQ(result.has_value(), c.utc.has_value());
    if (c.utc) {
        EXPECT_EQ(Ticks(*result), Ticks(Utc(*c.utc)));
        const auto record = FileTimeToSystemTime(*result);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->wMilliseconds, 0);
        EXPECT_EQ(Ticks(*result) % kTicksPerSecond, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LocalTextConversion,
    ::testing::Values(
        ConversionCase{"one_hour_east", "25/12/2007 14:30:00", 60,
                       DateTime{2007, 12, 25, 13, 30, 0}},
        ConversionCase{"utc", "25/12/2007 14:30:00", 0, DateTime{2007, 12, 25, 14, 30, 0}},
        ConversionCase{"west_crosses_midnight", "25/12/2007 22:00:00", -300,
                       DateTime{2007, 12, 26, 3, 0, 0}},
        ConversionCase{"empty_date_part_is_day_zero", " 14:30:00", 60,
                       DateTime{1899, 12, 30, 13, 30, 0}},
        ConversionCase{"date_alone_is_midnight", "25/12/2007", 60,
                       DateTime{2007, 12, 24, 23, 0, 0}},
        ConversionCase{"first_day_of_the_range_in_utc", "01/01/1601 00:00:00", 0,
                       DateTime{1601, 1, 1, 0, 0, 0}},
        ConversionCase{"before_1601", "31/12/1600 23:59:59", 0, std::nullopt},
        ConversionCase{"east_zone_pushes_before_1601", "01/01/1601 00:30:00", 60, std::nullopt},
        ConversionCase{"unreadable", "pas une date", 60, std::nullopt},
        ConversionCase{"impossible_date", "31/02/2007 14:30:00", 60, std::nullopt},
        ConversionCase{"empty", "", 60, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A zone that records what it was asked, to show the local record was built as the system's
// conversion expects.
class RecordingZone final : public TimeZone {
  public:
    mutable FILETIME lastLocal{};
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        lastLocal = local;
        return local;
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override { return utc; }
};

TEST(LocalTextToFileTime, HandsTheZoneTheLocalCalendarTime) {
    const FrenchRegional regional;
    const RecordingZone zone;
    ASSERT_TRUE(LocalTextToFileTime("25/12/2007 14:30:00", regional, zone).has_value());
    const auto record = FileTimeToSystemTime(zone.lastLocal);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->wYear, 2007);
    EXPECT_EQ(record->wMonth, 12);
    EXPECT_EQ(record->wDay, 25);
    EXPECT_EQ(record->wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(record->wHour, 14);
    EXPECT_EQ(record->wMinute, 30);
    EXPECT_EQ(record->wSecond, 0);
    EXPECT_EQ(record->wMilliseconds, 0);
}

}  // namespace
}  // namespace tavorel
