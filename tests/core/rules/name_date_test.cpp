#include "core/rules/name_date.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavorel {
namespace {

struct NameCase {
    const char* name;
    const char* fileName;
    DateOrder order;
    NameDateKind kind;
    DateTime value;
    int milliseconds;
    bool hasTime;
    std::optional<int> eastOfUtc = std::nullopt;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ReadNameDateTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReadNameDateTable, ReadsTheDateWrittenInTheName) {
    const NameCase& c = GetParam();
    const NameDate date = ReadNameDate(c.fileName, c.order);
    EXPECT_EQ(date.kind, c.kind);
    if (c.kind != NameDateKind::Found) return;
    EXPECT_EQ(date.value, c.value);
    EXPECT_EQ(date.milliseconds, c.milliseconds);
    EXPECT_EQ(date.hasTime, c.hasTime);
    EXPECT_EQ(date.eastOfUtc, c.eastOfUtc);
}

constexpr auto kDmy = DateOrder::DayMonthYear;
constexpr auto kMdy = DateOrder::MonthDayYear;
constexpr auto kYmd = DateOrder::YearMonthDay;
constexpr auto kFound = NameDateKind::Found;
constexpr auto kNone = NameDateKind::None;
constexpr auto kAmbiguous = NameDateKind::Ambiguous;
constexpr DateTime kBastille{2019, 7, 14, 9, 15, 0};
constexpr DateTime kBastilleDay{2019, 7, 14, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Names, ReadNameDateTable,
    ::testing::Values(
        NameCase{"camera", "IMG_20190714_091500.jpg", kDmy, kFound, kBastille, 0, true},
        NameCase{"phone_video", "VID_20190714_091500.mp4", kMdy, kFound, kBastille, 0, true},
        NameCase{"phone_with_milliseconds", "PXL_20190714_091500123.jpg", kDmy, kFound, kBastille,
                 123, true},
        NameCase{"one_run_of_digits", "DSC20190714091500.jpg", kDmy, kFound, kBastille, 0, true},
        NameCase{"messenger_date_only", "IMG-20190714-WA0001.jpg", kDmy, kFound, kBastilleDay, 0,
                 false},
        NameCase{"year_first_with_dots", "2019-07-14 09.15.00.mp4", kMdy, kFound, kBastille, 0,
                 true},
        NameCase{"screenshot", "Screenshot_2019-07-14-09-15-00.png", kDmy, kFound, kBastille, 0,
                 true},
        NameCase{"french_screen_capture", "Capture d’écran 2019-07-14 à 09.15.00.png", kDmy, kFound,
                 kBastille, 0, true},
        NameCase{"messenger_image", "WhatsApp Image 2019-07-14 at 09.15.00.jpeg", kMdy, kFound,
                 kBastille, 0, true},
        NameCase{"year_first_date_only", "Vacances 2019_07_14.jpg", kDmy, kFound, kBastilleDay, 0,
                 false},
        NameCase{"year_first_in_a_month_first_locale", "2019-07-14.txt", kMdy, kFound, kBastilleDay,
                 0, false},
        NameCase{"day_first_where_the_locale_writes_it", "Scan 14-07-2019.pdf", kDmy, kFound,
                 kBastilleDay, 0, false},
        NameCase{"month_first_where_the_locale_writes_it", "Scan 07-14-2019.pdf", kMdy, kFound,
                 kBastilleDay, 0, false},
        NameCase{"one_digit_month", "Scan 14.7.2019.pdf", kDmy, kFound, kBastilleDay, 0, false},
        NameCase{"one_digit_day_and_month", "Scan 4.7.2019.pdf", kDmy, kAmbiguous, {}, 0, false},
        NameCase{"same_day_and_month_is_one_date",
                 "Scan 05-05-2019.pdf",
                 kDmy,
                 kFound,
                 {2019, 5, 5, 0, 0, 0},
                 0,
                 false},
        NameCase{"day_first_with_a_time", "Scan 14-07-2019 09.15.00.pdf", kDmy, kFound, kBastille,
                 0, true},
        NameCase{
            "day_and_month_both_possible", "Scan 07-08-2019.pdf", kDmy, kAmbiguous, {}, 0, false},
        NameCase{"against_the_locale_order", "Scan 14-07-2019.pdf", kMdy, kAmbiguous, {}, 0, false},
        NameCase{"year_last_in_a_year_first_locale", "Scan 14-07-2019.pdf", kYmd, kFound,
                 kBastilleDay, 0, false},
        NameCase{"year_last_two_readings_in_a_year_first_locale",
                 "Scan 07-08-2019.pdf",
                 kYmd,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"two_different_dates",
                 "IMG_20190714_091500 copie 20200101.jpg",
                 kDmy,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"the_same_date_twice", "20190714 - 2019-07-14.jpg", kDmy, kFound, kBastilleDay, 0,
                 false},
        NameCase{"a_counter_after_the_date_is_no_time", "IMG_20190714_1.jpg", kDmy, kFound,
                 kBastilleDay, 0, false},
        NameCase{"no_date", "Photo de vacances.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"a_counter_is_no_date", "DSC01234.JPG", kDmy, kNone, {}, 0, false},
        NameCase{"eight_digits_outside_the_years", "12345678.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"the_thirtieth_of_february", "IMG_20190230_091500.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"nine_digits_are_no_date", "IMG_201907141.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"empty_name", "", kDmy, kNone, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr DateTime kEvening{2019, 7, 14, 21, 41, 21};

// What phones, messengers and screen-capture tools write between a date and its time, and the
// times they write after it.
INSTANTIATE_TEST_SUITE_P(
    ToolsNames, ReadNameDateTable,
    ::testing::Values(
        NameCase{"compact_time_after_a_dashed_date", "signal-2019-07-14-214121.jpeg", kDmy, kFound,
                 kEvening, 0, true},
        NameCase{"compact_time_after_a_space", "Screenshot 2019-07-14 214121.png", kMdy, kFound,
                 kEvening, 0, true},
        NameCase{"compact_time_after_a_plain_date", "2019-07-14 214121.jpg", kDmy, kFound, kEvening,
                 0, true},
        NameCase{"compact_time_after_a_dotted_date", "IMG_2019.07.14_214121.jpg", kDmy, kFound,
                 kEvening, 0, true},
        NameCase{"compact_time_with_milliseconds_after_a_dashed_date", "2019-07-14_214121042.jpg",
                 kDmy, kFound, kEvening, 42, true},
        NameCase{"underscored_time_after_a_compact_date", "WP_20190714_21_41_21_Pro.jpg", kDmy,
                 kFound, kEvening, 0, true},
        NameCase{"camera_application", "WIN_20190714_21_41_21_Pro.jpg", kMdy, kFound, kEvening, 0,
                 true},
        NameCase{"screenshot_with_the_application", "Screenshot_20190714-214121_Chrome.jpg", kDmy,
                 kFound, kEvening, 0, true},
        NameCase{"messenger_photo", "photo_2019-07-14_21-41-21.jpg", kDmy, kFound, kEvening, 0,
                 true},
        NameCase{"desktop_screenshot", "Screenshot from 2019-07-14 21-41-21.png", kDmy, kFound,
                 kEvening, 0, true},
        NameCase{"german_screen_capture", "Bildschirmfoto 2019-07-14 um 21.41.21.png", kDmy, kFound,
                 kEvening, 0, true},
        NameCase{"spanish_screen_capture", "Captura de pantalla 2019-07-14 a las 21.41.21.png",
                 kDmy, kFound, kEvening, 0, true},
        NameCase{"dutch_screen_capture", "Schermafbeelding 2019-07-14 om 21.41.21.png", kDmy,
                 kFound, kEvening, 0, true},
        NameCase{"portuguese_screen_capture", "Captura de Tela 2019-07-14 \xC3\xA0s 21.41.21.png",
                 kDmy, kFound, kEvening, 0, true},
        NameCase{"messenger_name_renamed_with_underscores",
                 "WhatsApp_Image_2019-07-14_at_21.41.21.jpeg", kMdy, kFound, kEvening, 0, true},
        NameCase{"colons_in_the_time", "2019-07-14T21:41:21.jpg", kDmy, kFound, kEvening, 0, true},
        NameCase{"one_digit_hour", "2019-07-14 9.15.00.jpg", kDmy, kFound, kBastille, 0, true},
        NameCase{"game_recorder", "Desktop 2019.07.14 - 21.41.21.02.mp4", kDmy, kFound, kEvening, 0,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// A 12-hour clock: 12 AM is midnight, 12 PM noon, in the forms the tools write.
INSTANTIATE_TEST_SUITE_P(
    TwelveHourClock, ReadNameDateTable,
    ::testing::Values(
        NameCase{"twelve_am_is_midnight",
                 "WhatsApp Image 2019-07-14 at 12.30.00 AM.jpeg",
                 kMdy,
                 kFound,
                 {2019, 7, 14, 0, 30, 0},
                 0,
                 true},
        NameCase{"twelve_pm_is_noon",
                 "WhatsApp Image 2019-07-14 at 12.05.09 PM.jpeg",
                 kMdy,
                 kFound,
                 {2019, 7, 14, 12, 5, 9},
                 0,
                 true},
        NameCase{"pm_adds_twelve_hours", "Screen Shot 2019-07-14 at 9.41.21 PM.png", kMdy, kFound,
                 kEvening, 0, true},
        NameCase{"two_digit_evening_hour",
                 "Screen Shot 2019-07-14 at 11.00.32 PM.png",
                 kMdy,
                 kFound,
                 {2019, 7, 14, 23, 0, 32},
                 0,
                 true},
        NameCase{"one_digit_afternoon_hour",
                 "Screen Shot 2019-07-14 at 2.38.55 PM.png",
                 kDmy,
                 kFound,
                 {2019, 7, 14, 14, 38, 55},
                 0,
                 true},
        NameCase{"am_keeps_the_morning_hour", "Screen Shot 2019-07-14 at 9.15.00 AM.png", kMdy,
                 kFound, kBastille, 0, true},
        NameCase{"narrow_no_break_space_before_am",
                 "Screenshot 2019-07-14 at 9.15.00\xE2\x80\xAF"
                 "AM.png",
                 kMdy, kFound, kBastille, 0, true},
        NameCase{"lowercase_without_a_space", "Screen Shot 2019-07-14 at 9.41.21pm.png", kMdy,
                 kFound, kEvening, 0, true},
        NameCase{"lowercase_with_a_space", "2019-07-14 09.41.21 pm.jpg", kMdy, kFound, kEvening, 0,
                 true},
        NameCase{"with_dots", "WhatsApp Video 2019-07-14 at 9.41.21 p.m..mp4", kMdy, kFound,
                 kEvening, 0, true},
        NameCase{"with_dots_in_the_morning", "WhatsApp Video 2019-07-14 at 9.15.00 a.m..mp4", kMdy,
                 kFound, kBastille, 0, true},
        NameCase{"underscore_before_pm", "WhatsApp_Image_2019-07-14_at_9.41.21_PM.jpeg", kMdy,
                 kFound, kEvening, 0, true},
        NameCase{"a_word_after_the_time_is_no_designator", "2019-07-14 21.41.21 Amsterdam.jpg",
                 kDmy, kFound, kEvening, 0, true},
        NameCase{"thirteen_pm_does_not_exist",
                 "Screen Shot 2019-07-14 at 13.00.00 PM.png",
                 kMdy,
                 kNone,
                 {},
                 0,
                 false},
        NameCase{"zero_am_does_not_exist",
                 "Screen Shot 2019-07-14 at 0.15.00 AM.png",
                 kMdy,
                 kNone,
                 {},
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr DateTime kMayDay{2024, 5, 1, 9, 15, 0};
constexpr DateTime kMayDayOnly{2024, 5, 1, 0, 0, 0};

// Hours and minutes without seconds, which are then 0, in the forms that recorders, cameras and
// people write; with the same care as a whole time: a time that cannot exist gives no date,
// and digits that go on as another number (a counter, another date) are no time.
INSTANTIATE_TEST_SUITE_P(
    TimesWithoutSeconds, ReadNameDateTable,
    ::testing::Values(
        NameCase{"dashed", "2024-05-01 09-15.jpg", kDmy, kFound, kMayDay, 0, true},
        NameCase{"dotted", "2024-05-01 09.15.jpg", kMdy, kFound, kMayDay, 0, true},
        NameCase{"with_colons_and_a_zone", "2024-05-01T09:15Z.jpg", kDmy, kFound, kMayDay, 0, true,
                 0},
        NameCase{"compact_after_a_compact_date", "IMG_20240501_0915.jpg", kDmy, kFound, kMayDay, 0,
                 true},
        NameCase{"compact_after_a_dash", "20240501-0915.mp4", kDmy, kFound, kMayDay, 0, true},
        // Four digits after a date written with separators: a scanner's counter, an invoice's
        // number, as no clock writes them there.
        NameCase{"four_digits_after_a_dashed_date", "Screenshot 2024-05-01 0915.png", kDmy, kFound,
                 kMayDayOnly, 0, false},
        NameCase{"a_scanners_counter", "Scan 2024-05-01 0001.pdf", kDmy, kFound, kMayDayOnly, 0,
                 false},
        NameCase{"an_invoice_number", "Facture 2024-05-01 1234.pdf", kDmy, kFound, kMayDayOnly, 0,
                 false},
        NameCase{"a_counter_after_a_dotted_date", "IMG_2024.05.01_0100.jpg", kDmy, kFound,
                 kMayDayOnly, 0, false},
        NameCase{"a_counter_after_a_year_last_date",
                 "Scan 14-05-2024 0001.pdf",
                 kDmy,
                 kFound,
                 {2024, 5, 14, 0, 0, 0},
                 0,
                 false},
        NameCase{"french_hour_mark", "Réunion 2024-05-01 09h15.m4a", kDmy, kFound, kMayDay, 0,
                 true},
        NameCase{"french_hour_mark_one_digit", "2024-05-01_9h15.jpg", kDmy, kFound, kMayDay, 0,
                 true},
        NameCase{"french_hour_mark_capital_after_a_year_last_date",
                 "Cours 14-05-2024 9H15.pdf",
                 kDmy,
                 kFound,
                 {2024, 5, 14, 9, 15, 0},
                 0,
                 true},
        NameCase{"twelve_hour_clock",
                 "Screen Shot 2024-05-01 at 9.15 PM.png",
                 kMdy,
                 kFound,
                 {2024, 5, 1, 21, 15, 0},
                 0,
                 true},
        NameCase{"the_same_time_with_and_without_its_seconds",
                 "20240501-0915 (2024-05-01 09.15.00).jpg", kDmy, kFound, kMayDay, 0, true},
        NameCase{"hour_twenty_five", "2024-05-01 25-00.jpg", kDmy, kNone, {}, 0, false},
        NameCase{
            "minute_sixty_with_the_hour_mark", "2024-05-01 09h60.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"four_digits_that_make_no_time_are_a_counter", "IMG_20240501_0099.jpg", kDmy,
                 kFound, kMayDayOnly, 0, false},
        NameCase{"five_digits_are_no_time", "IMG_20240501_09150.jpg", kDmy, kFound, kMayDayOnly, 0,
                 false},
        NameCase{"three_digits_are_no_time", "IMG_20240501_915.jpg", kDmy, kFound, kMayDayOnly, 0,
                 false},
        NameCase{"the_year_of_another_date_is_no_time",
                 "Congés 2024-05-01 - 2024-05-08.pdf",
                 kDmy,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"four_digits_going_on_as_a_number", "IMG_20240501_0915_2.jpg", kDmy, kFound,
                 kMayDayOnly, 0, false},
        NameCase{"a_one_digit_second_is_no_time", "2024-05-01 09.15.5.jpg", kDmy, kFound,
                 kMayDayOnly, 0, false},
        NameCase{"a_year_last_date_after_a_date_is_no_time",
                 "2024-05-01 10.05.2024.txt",
                 kDmy,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"an_hour_alone_is_no_time", "2024-05-01 9h.jpg", kDmy, kFound, kMayDayOnly, 0,
                 false},
        NameCase{
            "a_time_without_a_date_gives_none", "Réunion 9h15.m4a", kDmy, kNone, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A zone written after the time makes the name that exact instant.
INSTANTIATE_TEST_SUITE_P(
    Zones, ReadNameDateTable,
    ::testing::Values(
        NameCase{"z_is_utc", "20190714T091500Z.jpg", kDmy, kFound, kBastille, 0, true, 0},
        NameCase{"offset_east", "20190714T091500+0200.jpg", kDmy, kFound, kBastille, 0, true, 120},
        NameCase{"offset_west_with_a_colon", "2019-07-14T09:15:00-04:00.jpg", kDmy, kFound,
                 kBastille, 0, true, -240},
        NameCase{"half_hour_offset", "20190714T091500+0530.jpg", kDmy, kFound, kBastille, 0, true,
                 330},
        NameCase{"offset_in_hours", "20190714_091500+02.jpg", kDmy, kFound, kBastille, 0, true,
                 120},
        NameCase{"one_run_with_z", "20190714091500Z.jpg", kDmy, kFound, kBastille, 0, true, 0},
        NameCase{"milliseconds_then_z", "Skype_Picture_2019_07_14T09_15_00_570Z.jpg", kDmy, kFound,
                 kBastille, 570, true, 0},
        NameCase{"fraction_then_z", "2019-07-14T09:15:00.250Z.png", kDmy, kFound, kBastille, 250,
                 true, 0},
        NameCase{"utc_after_the_time", "2019-07-14 09.15.00 UTC.png", kDmy, kFound, kBastille, 0,
                 true, 0},
        NameCase{"gmt_before_the_date", "GMT20190714-091500_Recording.mp4", kDmy, kFound, kBastille,
                 0, true, 0},
        NameCase{"a_word_ending_in_utc_is_no_zone", "XUTC20190714-091500.mp4", kDmy, kFound,
                 kBastille, 0, true},
        NameCase{"milliseconds_without_a_zone_are_left", "viber_image_2019-07-14_09-15-00-123.jpg",
                 kDmy, kFound, kBastille, 0, true},
        NameCase{"a_copy_counter_is_no_offset", "2019-07-14 09.15.00-1.jpg", kDmy, kFound,
                 kBastille, 0, true},
        NameCase{"minutes_no_zone_has_are_no_offset", "20190714T091500+0217.jpg", kDmy, kFound,
                 kBastille, 0, true},
        NameCase{"beyond_fourteen_hours_is_no_offset", "20190714T091500+1500.jpg", kDmy, kFound,
                 kBastille, 0, true},
        NameCase{"a_word_after_the_time_is_no_zone", "IMG_20190714_091500Zoom.jpg", kDmy, kFound,
                 kBastille, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same date written twice is one date; anything else two readings could give is refused,
// and so is a time that cannot exist, which would otherwise leave a guessed midnight.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ReadNameDateTable,
    ::testing::Values(
        NameCase{"the_day_again_without_its_time",
                 "2018-02-15_14-26-26-img-20180215-wa0000.jpg",
                 kDmy,
                 kFound,
                 {2018, 2, 15, 14, 26, 26},
                 0,
                 true},
        NameCase{"the_day_first_without_its_time", "20190714 IMG_2019-07-14-214121.jpg", kDmy,
                 kFound, kEvening, 0, true},
        NameCase{"the_same_time_twice", "IMG_20190714_091500 (2019-07-14 09.15.00).jpg", kDmy,
                 kFound, kBastille, 0, true},
        NameCase{"two_times_on_one_day",
                 "IMG_20190714_091500 2019-07-14 10.00.00.jpg",
                 kDmy,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"one_time_in_two_zones",
                 "20190714T091500Z 20190714T091500+0200.jpg",
                 kDmy,
                 kAmbiguous,
                 {},
                 0,
                 false},
        NameCase{"hour_twenty_five", "IMG_20190714_250000.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"hour_twenty_four", "IMG_20190714_240000.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"minute_sixty_one", "IMG_20190714_256100.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"minute_sixty_after_a_dashed_date",
                 "2019-07-14 09.60.00.png",
                 kDmy,
                 kNone,
                 {},
                 0,
                 false},
        NameCase{"second_sixty_in_a_compact_time",
                 "Screenshot 2019-07-14 091560.png",
                 kDmy,
                 kNone,
                 {},
                 0,
                 false},
        NameCase{"impossible_time_in_one_run", "20190714240000.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"impossible_time_after_a_year_last_date",
                 "Scan 14-07-2019 25.00.00.pdf",
                 kDmy,
                 kNone,
                 {},
                 0,
                 false},
        NameCase{"two_digit_year_compact", "IMG_190714_091500.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"two_digit_year_last", "Scan 14-07-19.pdf", kDmy, kNone, {}, 0, false},
        NameCase{"two_digit_year_in_a_messenger_name",
                 "WhatsApp Image 19-07-14 at 09.15.00.jpeg",
                 kDmy,
                 kNone,
                 {},
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
