#include "core/time/capture_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/time/fixed_offset_time_zone.h"

namespace tavorel {
namespace {

FILETIME Utc(int year, int month, int day, int hour, int minute, int second) {
    return *SystemTimeToFileTime(
        SystemTimeFromDateTime(DateTime{year, month, day, hour, minute, second}));
}

std::string Describe(const std::optional<CaptureDate>& date) {
    if (!date) return "no date";
    if (const auto* instant = std::get_if<CapturedAtInstant>(&*date)) {
        return "instant " + std::to_string(UnixSeconds(instant->utc));
    }
    const DateTime& v = std::get<CapturedAtWallClock>(*date).local;
    return "wall clock " + std::to_string(v.year) + "-" + std::to_string(v.month) + "-" +
           std::to_string(v.day) + " " + std::to_string(v.hour) + ":" + std::to_string(v.minute) +
           ":" + std::to_string(v.second);
}

struct ExifCase {
    const char* name;
    std::string dateTime;
    std::string offset;
    std::optional<CaptureDate> expected;
};
void PrintTo(const ExifCase& c, std::ostream* os) { *os << c.name; }

class ExifDate : public ::testing::TestWithParam<ExifCase> {};

TEST_P(ExifDate, ReadsToTheSecond) {
    const ExifCase& c = GetParam();
    EXPECT_EQ(Describe(CaptureDateFromExif(c.dateTime, c.offset)), Describe(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExifDate,
    ::testing::Values(
        ExifCase{"offset_east", "2019:07:14 09:15:00", "+02:00",
                 CapturedAtInstant{Utc(2019, 7, 14, 7, 15, 0)}},
        ExifCase{"offset_west_half_hour", "2019:07:14 09:15:00", "-03:30",
                 CapturedAtInstant{Utc(2019, 7, 14, 12, 45, 0)}},
        ExifCase{"offset_across_midnight_and_year", "2019:12:31 23:30:59", "-01:00",
                 CapturedAtInstant{Utc(2020, 1, 1, 0, 30, 59)}},
        ExifCase{"offset_zero", "2019:07:14 09:15:00", "+00:00",
                 CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0)}},
        ExifCase{"no_offset", "2019:07:14 09:15:00", "",
                 CapturedAtWallClock{DateTime{2019, 7, 14, 9, 15, 0}}},
        ExifCase{"nul_and_blank_padding", std::string("2019:07:14 09:15:00\0", 20), "+02:00 ",
                 CapturedAtInstant{Utc(2019, 7, 14, 7, 15, 0)}},
        ExifCase{"offset_unreadable_is_wall_clock", "2019:07:14 09:15:00", "+2:00",
                 CapturedAtWallClock{DateTime{2019, 7, 14, 9, 15, 0}}},
        ExifCase{"offset_beyond_any_zone_is_wall_clock", "2019:07:14 09:15:00", "+15:00",
                 CapturedAtWallClock{DateTime{2019, 7, 14, 9, 15, 0}}},
        ExifCase{"leap_day", "2020:02:29 23:59:59", "",
                 CapturedAtWallClock{DateTime{2020, 2, 29, 23, 59, 59}}},
        ExifCase{"unset_clock_blanks", "    :  :     :  :  ", "", std::nullopt},
        ExifCase{"unset_clock_zeros", "0000:00:00 00:00:00", "", std::nullopt},
        ExifCase{"day_that_does_not_exist", "2019:02:29 10:00:00", "", std::nullopt},
        ExifCase{"hour_24", "2019:07:14 24:00:00", "", std::nullopt},
        ExifCase{"dashes_instead_of_colons", "2019-07-14 09:15:00", "", std::nullopt},
        ExifCase{"text_after_the_seconds", "2019:07:14 09:15:00 PM", "", std::nullopt},
        ExifCase{"cut_short", "2019:07:14 09:15", "", std::nullopt},
        ExifCase{"before_file_times_begin", "1600:12:31 23:59:59", "", std::nullopt},
        ExifCase{"offset_before_file_times_begin", "1601:01:01 00:30:00", "+01:00", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct UtcTextCase {
    const char* name;
    const char* text;
    std::optional<CaptureDate> expected;
};
void PrintTo(const UtcTextCase& c, std::ostream* os) { *os << c.name; }

class UtcText : public ::testing::TestWithParam<UtcTextCase> {};

TEST_P(UtcText, ReadsToTheSecond) {
    const UtcTextCase& c = GetParam();
    EXPECT_EQ(Describe(CaptureDateFromUtcText(c.text)), Describe(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UtcText,
    ::testing::Values(UtcTextCase{"with_fraction_and_zulu", "2019-07-14T09:15:00.000000Z",
                                  CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0)}},
                      UtcTextCase{"plain", "2019-07-14T09:15:00",
                                  CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0)}},
                      UtcTextCase{"quicktime_epoch", "1904-01-01T00:00:00.000000Z",
                                  CapturedAtInstant{Utc(1904, 1, 1, 0, 0, 0)}},
                      UtcTextCase{"no_time", "2019-07-14", std::nullopt},
                      UtcTextCase{"month_13", "2019-13-14T09:15:00Z", std::nullopt},
                      UtcTextCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureDateToUtc, InstantStaysAndWallClockTakesTheZonesOffset) {
    const FixedOffsetTimeZone paris(120);
    const FixedOffsetTimeZone newYork(-240);
    const FILETIME instant = Utc(2019, 7, 14, 7, 15, 0);
    EXPECT_EQ(CaptureDateToUtc(CapturedAtInstant{instant}, paris), instant);
    EXPECT_EQ(CaptureDateToUtc(CapturedAtInstant{instant}, newYork), instant);

    const CapturedAtWallClock wallClock{DateTime{2019, 7, 14, 9, 15, 0}};
    EXPECT_EQ(CaptureDateToUtc(wallClock, paris), Utc(2019, 7, 14, 7, 15, 0));
    EXPECT_EQ(CaptureDateToUtc(wallClock, newYork), Utc(2019, 7, 14, 13, 15, 0));
}

}  // namespace
}  // namespace tavorel
