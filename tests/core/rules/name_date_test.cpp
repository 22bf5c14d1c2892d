#include "core/rules/name_date.h"

#include <gtest/gtest.h>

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
        NameCase{"a_bad_time_is_no_time", "IMG_20190714_256100.jpg", kDmy, kFound, kBastilleDay, 0,
                 false},
        NameCase{"no_date", "Photo de vacances.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"a_counter_is_no_date", "DSC01234.JPG", kDmy, kNone, {}, 0, false},
        NameCase{"eight_digits_outside_the_years", "12345678.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"the_thirtieth_of_february", "IMG_20190230_091500.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"nine_digits_are_no_date", "IMG_201907141.jpg", kDmy, kNone, {}, 0, false},
        NameCase{"empty_name", "", kDmy, kNone, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
