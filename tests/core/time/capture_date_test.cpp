/*
 * Checks how date texts from EXIF, XMP and films become a capture date: an instant where the
 * offset is known, a wall clock time where it is not, or nothing. Each reader has a table of
 * texts, since they differ in what they do with a missing or unreadable zone. Two further tests
 * take the steps after reading: whether a film's time is believable, and how a capture date
 * becomes UTC through a time zone.
 */
#include "core/time/capture_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "capture_date_text.h"
#include "core/time/fixed_offset_time_zone.h"

namespace tavorel {
namespace {

using testing::Describe;
using testing::Utc;

struct ExifCase {
    const char* name;
    // A std::string rather than a char pointer, because one case carries a NUL inside its length
    // that the reader has to meet.
    std::string dateTime;
    // Empty where no offset is stated, which makes the date a wall clock time.
    std::string offset;
    std::optional<CaptureDate> expected;
};
void PrintTo(const ExifCase& c, std::ostream* os) { *os << c.name; }

class ExifDate : public ::testing::TestWithParam<ExifCase> {};

// Both sides go through Describe, so an empty result and the two kinds of date are compared as one
// value, with no branch on which of them was expected.
TEST_P(ExifDate, ReadsToTheSecond) {
    const ExifCase& c = GetParam();
    EXPECT_EQ(Describe(CaptureDateFromExif(c.dateTime, c.offset)), Describe(c.expected));
}

// The offset is subtracted: 09:15 at +02:00 is 07:15 UTC, and at -03:30 it is 12:45 UTC. A bad
// offset costs only the offset, while a bad date or time costs the whole result. 1601-01-01 00:30
// at +01:00 would fall in 1600, before the first FILETIME, so it stays a wall clock time. The
// padded text is built with length 20, 19 characters and the NUL, as a plain literal would end
// before the NUL.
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
        ExifCase{"dashes_instead_of_colons", "2019-07-14 09:15:00", "",
                 CapturedAtWallClock{DateTime{2019, 7, 14, 9, 15, 0}}},
        ExifCase{"slashes_instead_of_colons", "2004/05/09 16:00:21", "+02:00",
                 CapturedAtInstant{Utc(2004, 5, 9, 14, 0, 21)}},
        ExifCase{"without_seconds", "2008:02:15 16:00", "",
                 CapturedAtWallClock{DateTime{2008, 2, 15, 16, 0, 0}}},
        ExifCase{"slashes_without_seconds", "2008/02/15 16:00", "",
                 CapturedAtWallClock{DateTime{2008, 2, 15, 16, 0, 0}}},
        ExifCase{"two_separators_in_one_date", "2019:07/14 09:15:00", "", std::nullopt},
        ExifCase{"day_first_is_not_read", "14/07/2019 09:15:00", "", std::nullopt},
        ExifCase{"two_digit_year_is_not_read", "19:07:14 09:15:00", "", std::nullopt},
        ExifCase{"text_after_the_seconds", "2019:07:14 09:15:00 PM", "", std::nullopt},
        ExifCase{"cut_inside_the_minutes", "2019:07:14 09:1", "", std::nullopt},
        ExifCase{"cut_inside_the_seconds", "2019:07:14 09:15:0", "", std::nullopt},
        // Real dates that no disk keeps are dates still: the rule says so of each the same way.
        ExifCase{"before_file_times_begin", "1600:12:31 23:59:59", "",
                 CapturedAtWallClock{DateTime{1600, 12, 31, 23, 59, 59}}},
        ExifCase{"year_one_thousand", "1000:01:01 00:00:00", "+01:00",
                 CapturedAtWallClock{DateTime{1000, 1, 1, 0, 0, 0}}},
        ExifCase{"offset_before_file_times_begin", "1601:01:01 00:30:00", "+01:00",
                 CapturedAtWallClock{DateTime{1601, 1, 1, 0, 30, 0}}},
        ExifCase{"last_day_of_year_9999", "9999:12:31 23:59:59", "+01:00",
                 CapturedAtInstant{Utc(9999, 12, 31, 22, 59, 59)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UtcTextCase {
    const char* name;
    const char* text;
    std::optional<CaptureDate> expected;
};
void PrintTo(const UtcTextCase& c, std::ostream* os) { *os << c.name; }

class UtcText : public ::testing::TestWithParam<UtcTextCase> {};

// This reader takes the text as UTC with or without a Z, so both spellings of 09:15:00 give the
// same instant.
TEST_P(UtcText, ReadsToTheSecond) {
    const UtcTextCase& c = GetParam();
    EXPECT_EQ(Describe(CaptureDateFromUtcText(c.text)), Describe(c.expected));
}

// The 1904 epoch is read like any other date here. Refusing it as a placeholder is left to
// IsPlausibleFilmTime, so a caller that wants a believable date needs both.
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

struct IsoCase {
    const char* name;
    const char* text;
    // An instant or nothing: there is no wall clock result to fall back on, so a text without a
    // zone expects nullopt.
    std::optional<FILETIME> expected;
};
void PrintTo(const IsoCase& c, std::ostream* os) { *os << c.name; }

class IsoText : public ::testing::TestWithParam<IsoCase> {};

// The stated offset is taken off: 11:15 at +0200 and 05:15 at -0400 are both 09:15 UTC, and 00:30
// at +0100 on 1 January 2020 is 23:30 on 31 December 2019.
TEST_P(IsoText, GivesTheInstantItStates) {
    const IsoCase& c = GetParam();
    const auto read = InstantFromIsoText(c.text);
    // Requires both to be present or both absent, so the branch below can dereference the two of
    // them.
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) {
        // Whole seconds are compared, so the .123 case does not say whether the fraction is kept.
        EXPECT_EQ(UnixSeconds(*read), UnixSeconds(*c.expected));
    }
}

// What phones write as a film's own creation date, and what states no instant.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsoText,
    ::testing::Values(
        IsoCase{"offset_without_colon", "2019-07-14T11:15:00+0200", Utc(2019, 7, 14, 9, 15, 0)},
        IsoCase{"offset_with_colon", "2019-07-14T11:15:00+02:00", Utc(2019, 7, 14, 9, 15, 0)},
        IsoCase{"offset_west", "2019-07-14T05:15:00-0400", Utc(2019, 7, 14, 9, 15, 0)},
        IsoCase{"zulu", "2019-07-14T09:15:00Z", Utc(2019, 7, 14, 9, 15, 0)},
        IsoCase{"fraction_then_offset", "2019-07-14T11:15:00.123+0200", Utc(2019, 7, 14, 9, 15, 0)},
        IsoCase{"offset_across_the_new_year", "2020-01-01T00:30:00+0100",
                Utc(2019, 12, 31, 23, 30, 0)},
        IsoCase{"without_a_zone", "2019-07-14T11:15:00", std::nullopt},
        IsoCase{"a_year_alone", "2019", std::nullopt},
        IsoCase{"a_date_alone", "2019-07-14", std::nullopt},
        IsoCase{"offset_beyond_any_zone", "2019-07-14T11:15:00+1500", std::nullopt},
        IsoCase{"text_after_the_zone", "2019-07-14T11:15:00+0200 x", std::nullopt},
        IsoCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct XmpCase {
    const char* name;
    const char* text;
    std::optional<CaptureDate> expected;
};
void PrintTo(const XmpCase& c, std::ostream* os) { *os << c.name; }

class XmpText : public ::testing::TestWithParam<XmpCase> {};

// Unlike the ISO reader for films, this one turns a text without a zone into a wall clock time,
// because the date is still of use for a photo.
TEST_P(XmpText, ReadsToTheSecond) {
    const XmpCase& c = GetParam();
    EXPECT_EQ(Describe(CaptureDateFromXmp(c.text)), Describe(c.expected));
}

// Missing seconds count as zero: 11:15+02:00 is 09:15:00 UTC. A zone that is there but unreadable,
// such as +2, refuses the whole text, where the EXIF reader would keep the wall clock time. The
// year 1000 has a readable zone but lies before the first FILETIME, so it too stays a wall clock
// time.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmpText,
    ::testing::Values(XmpCase{"with_offset", "2019-07-14T11:15:00+02:00",
                              CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0), CaptureSource::Xmp}},
                      XmpCase{"with_fraction_and_zulu", "2019-07-14T09:15:00.25Z",
                              CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0), CaptureSource::Xmp}},
                      XmpCase{"without_seconds", "2019-07-14T11:15+02:00",
                              CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0), CaptureSource::Xmp}},
                      XmpCase{"without_zone", "2019-07-14T11:15:00",
                              CapturedAtWallClock{{2019, 7, 14, 11, 15, 0}, CaptureSource::Xmp}},
                      XmpCase{"before_file_times_with_zone", "1000-01-01T00:00:00+01:00",
                              CapturedAtWallClock{{1000, 1, 1, 0, 0, 0}, CaptureSource::Xmp}},
                      XmpCase{"date_alone", "2019-07-14", std::nullopt},
                      XmpCase{"year_alone", "2019", std::nullopt},
                      XmpCase{"unreadable_zone", "2019-07-14T11:15:00+2", std::nullopt},
                      XmpCase{"day_that_does_not_exist", "2019-02-29T11:15:00", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted span includes both its ends: from 1990-01-01 00:00:00 up to exactly 24 hours after
// now. One second outside either end is refused.
TEST(IsPlausibleFilmTime, RefusesThePlaceholdersTheEarlyYearsAndTheFuture) {
    // A fixed now is passed in, so the cases do not depend on the clock of the machine that runs
    // them.
    const FILETIME now = Utc(2026, 12, 26, 6, 0, 0);
    const std::pair<FILETIME, bool> cases[] = {
        {FileTimeFromTicks(0), false},          {Utc(1904, 1, 1, 0, 0, 1), false},
        {Utc(1969, 12, 31, 23, 59, 59), false}, {Utc(1970, 1, 1, 0, 0, 0), false},
        {Utc(1970, 1, 1, 13, 0, 0), false},     {Utc(1989, 12, 31, 23, 59, 59), false},
        {Utc(1990, 1, 1, 0, 0, 0), true},       {Utc(2019, 7, 14, 9, 15, 0), true},
        {Utc(2026, 12, 27, 6, 0, 0), true},     {Utc(2026, 12, 27, 6, 0, 1), false},
        {Utc(2036, 1, 1, 0, 0, 0), false},
    };
    for (const auto& [time, plausible] : cases) {
        // A failing case is told by its seconds since 1970, for example -1 for the last second of
        // 1969.
        EXPECT_EQ(IsPlausibleFilmTime(time, now), plausible) << UnixSeconds(time);
    }
}

TEST(CaptureDateToUtc, InstantStaysAndWallClockTakesTheZonesOffset) {
    // Offsets are minutes east of UTC, so 120 is two hours ahead and -240 four hours behind.
    const FixedOffsetTimeZone paris(120);
    const FixedOffsetTimeZone newYork(-240);
    const FILETIME instant = Utc(2019, 7, 14, 7, 15, 0);
    // An instant already is UTC: two zones six hours apart must leave it equal, or the offset
    // would be applied twice.
    EXPECT_EQ(CaptureDateToUtc(CapturedAtInstant{instant}, paris), instant);
    EXPECT_EQ(CaptureDateToUtc(CapturedAtInstant{instant}, newYork), instant);

    // The same reading of a clock is a different instant in each zone. 09:15 less 120 minutes is
    // 07:15 UTC, and 09:15 less -240 minutes is 13:15 UTC.
    const CapturedAtWallClock wallClock{DateTime{2019, 7, 14, 9, 15, 0}};
    EXPECT_EQ(CaptureDateToUtc(wallClock, paris), Utc(2019, 7, 14, 7, 15, 0));
    EXPECT_EQ(CaptureDateToUtc(wallClock, newYork), Utc(2019, 7, 14, 13, 15, 0));
}

}  // namespace
}  // namespace tavorel
