#include "core/regional/date_time_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "test_regionals.h"

namespace tavorel {
namespace {

enum class Setting { French, Us, Iso, Dotted };

const ReadingRules& RulesOf(Setting setting) {
    static const PatternRegional french(FrenchPatterns());
    static const PatternRegional us(testing::UsPatterns());
    static const PatternRegional iso(testing::IsoPatterns());
    static const PatternRegional dotted(testing::DottedPatterns());
    switch (setting) {
        case Setting::Us:
            return us.Rules();
        case Setting::Iso:
            return iso.Rules();
        case Setting::Dotted:
            return dotted.Rules();
        case Setting::French:
            break;
    }
    return french.Rules();
}

struct ReadCase {
    const char* name;
    Setting setting;
    std::string text;
    std::optional<DateTime> value;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

constexpr DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime{year, month, day, hour, minute, second};
}
constexpr DateTime OnDayZero(int hour, int minute, int second) {
    return DateTime{1899, 12, 30, hour, minute, second};
}

class DateTimeReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateTimeReading, ReadsRealDatesAndRefusesTheRest) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadDateTime(RulesOf(c.setting), c.text), c.value);
}

const auto kNone = std::nullopt;
using S = Setting;

INSTANTIATE_TEST_SUITE_P(
    French, DateTimeReading,
    ::testing::Values(
        ReadCase{"date_and_time", S::French, "25/12/2007 14:30:00", At(2007, 12, 25, 14, 30)},
        ReadCase{"date_alone_is_midnight", S::French, "25/12/2007", At(2007, 12, 25)},
        ReadCase{"time_alone_is_day_zero", S::French, "14:30:00", OnDayZero(14, 30, 0)},
        ReadCase{"blank_then_time", S::French, " 14:30:00", OnDayZero(14, 30, 0)},
        ReadCase{"time_without_seconds", S::French, "14:30", OnDayZero(14, 30, 0)},
        ReadCase{"blanks_around", S::French, "  25/12/2007 14:30:00\t", At(2007, 12, 25, 14, 30)},
        ReadCase{"dashes", S::French, "25-12-2007", At(2007, 12, 25)},
        ReadCase{"dots", S::French, "25.12.2007", At(2007, 12, 25)},
        ReadCase{"one_digit_fields", S::French, "5/1/2007 9:05:07", At(2007, 1, 5, 9, 5, 7)},
        ReadCase{"two_digit_year_29", S::French, "01/01/29", At(2029, 1, 1)},
        ReadCase{"two_digit_year_30", S::French, "01/01/30", At(1930, 1, 1)},
        ReadCase{"two_digit_year_00", S::French, "01/01/00", At(2000, 1, 1)},
        ReadCase{"two_digit_year_99", S::French, "31/12/99", At(1999, 12, 31)},
        ReadCase{"year_one", S::French, "01/01/0001", At(1, 1, 1)},
        ReadCase{"year_9999", S::French, "31/12/9999 23:59:59", At(9999, 12, 31, 23, 59, 59)},
        ReadCase{"leap_day", S::French, "29/02/2008", At(2008, 2, 29)},
        ReadCase{"leap_day_2000", S::French, "29/02/2000", At(2000, 2, 29)},
        ReadCase{"iso_order_by_four_digit_year", S::French, "2007-12-25", At(2007, 12, 25)},
        ReadCase{"month_name", S::French,
                 "25 d\xC3\xA9"
                 "cembre 2007",
                 At(2007, 12, 25)},
        ReadCase{"month_name_capital", S::French,
                 "25 D\xC3\x89"
                 "CEMBRE 2007",
                 At(2007, 12, 25)},
        ReadCase{"short_month_name", S::French,
                 "25 d\xC3\xA9"
                 "c. 2007",
                 At(2007, 12, 25)},
        ReadCase{"short_month_name_no_dot", S::French, "1 janv 2008", At(2008, 1, 1)},
        ReadCase{"month_name_and_time", S::French,
                 "25 d\xC3\xA9"
                 "cembre 2007 14:30",
                 At(2007, 12, 25, 14, 30)},
        ReadCase{"month_name_with_dashes", S::French, "25-ao\xC3\xBBt-2007", At(2007, 8, 25)},
        ReadCase{"am_pm_accepted_anyway", S::French, "2:30:00 PM", OnDayZero(14, 30, 0)},
        ReadCase{"pm_lower_case", S::French, "2:30 pm", OnDayZero(14, 30, 0)},
        ReadCase{"midnight_am", S::French, "12:00:00 AM", OnDayZero(0, 0, 0)},
        ReadCase{"noon_pm", S::French, "12:00:00 PM", OnDayZero(12, 0, 0)},
        ReadCase{"last_second", S::French, "23:59:59", OnDayZero(23, 59, 59)},

        ReadCase{"february_31", S::French, "31/02/2007", kNone},
        ReadCase{"february_29_not_leap", S::French, "29/02/2007", kNone},
        ReadCase{"february_29_1900", S::French, "29/02/1900", kNone},
        ReadCase{"april_31", S::French, "31/04/2007", kNone},
        ReadCase{"month_13", S::French, "12/13/2007", kNone},
        ReadCase{"day_0", S::French, "00/12/2007", kNone},
        ReadCase{"hour_25", S::French, "25:00:00", kNone},
        ReadCase{"hour_24", S::French, "24:00", kNone},
        ReadCase{"minute_60", S::French, "12:60:00", kNone},
        ReadCase{"second_60", S::French, "12:00:60", kNone},
        ReadCase{"year_0000", S::French, "01/01/0000", kNone},
        ReadCase{"three_digit_year", S::French, "01/01/200", kNone},
        ReadCase{"five_digit_year", S::French, "01/01/20070", kNone},
        ReadCase{"three_digit_day", S::French, "025/12/2007", kNone},
        ReadCase{"empty", S::French, "", kNone}, ReadCase{"blanks", S::French, "   ", kNone},
        ReadCase{"letters", S::French, "abc", kNone},
        ReadCase{"letter_after", S::French, "25/12/2007x", kNone},
        ReadCase{"letter_before", S::French, "x25/12/2007", kNone},
        ReadCase{"stray_after_time", S::French, "25/12/2007 14:30:00 z", kNone},
        ReadCase{"comma_after_time", S::French, "14:30:00,", kNone},
        ReadCase{"day_and_month_only", S::French, "25/12", kNone},
        ReadCase{"four_fields", S::French, "25/12/2007/1", kNone},
        ReadCase{"empty_field", S::French, "25//2007", kNone},
        ReadCase{"mixed_separators", S::French, "25/12-2007", kNone},
        ReadCase{"negative_day", S::French, "-5/12/2007", kNone},
        ReadCase{"hour_alone", S::French, "14", kNone},
        ReadCase{"four_time_fields", S::French, "14:30:00:00", kNone},
        ReadCase{"hour_13_pm", S::French, "13:00 PM", kNone},
        ReadCase{"hour_0_am", S::French, "0:30 AM", kNone},
        ReadCase{"designator_alone", S::French, "PM", kNone},
        ReadCase{"unknown_designator", S::French, "2:30 XM", kNone},
        ReadCase{"unknown_month_name", S::French, "25 decembar 2007", kNone},
        ReadCase{"two_month_names", S::French, "mars mai 2007", kNone},
        ReadCase{"time_before_date", S::French, "14:30:00 25/12/2007", kNone},
        ReadCase{"arabic_indic_digits", S::French, "\xD9\xA2\xD9\xA5/12/2007", At(2007, 12, 25)},
        ReadCase{"fullwidth_digits", S::French, "\xEF\xBC\x92\xEF\xBC\x95/12/2007",
                 At(2007, 12, 25)},
        ReadCase{"right_to_left_marks", S::French, "25\xE2\x80\x8F/12\xE2\x80\x8F/2007",
                 At(2007, 12, 25)},
        ReadCase{"final_dot", S::French, "25.12.07.", At(2007, 12, 25)},
        ReadCase{"dots_and_blanks", S::French, "2007. 12. 25.", At(2007, 12, 25)},
        ReadCase{"blank_for_a_separator", S::French, "25/12 2007", At(2007, 12, 25)},
        ReadCase{"final_slash", S::French, "25/12/2007/", kNone},
        ReadCase{"two_final_dots", S::French, "25.12.2007..", kNone},
        ReadCase{"leading_dot", S::French, ".25.12.2007", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OtherSettings, DateTimeReading,
    ::testing::Values(
        ReadCase{"us_month_first", S::Us, "12/25/2007", At(2007, 12, 25)},
        ReadCase{"us_day_13_as_month", S::Us, "25/12/2007", kNone},
        ReadCase{"us_twelve_hour", S::Us, "12/25/2007 2:30:00 PM", At(2007, 12, 25, 14, 30)},
        ReadCase{"us_designator_glued", S::Us, "12/25/2007 2:30PM", At(2007, 12, 25, 14, 30)},
        ReadCase{"us_am", S::Us, "1/2/2007 11:59:59 am", At(2007, 1, 2, 11, 59, 59)},
        ReadCase{"us_twelve_am", S::Us, "1/2/2007 12:15:00 AM", At(2007, 1, 2, 0, 15)},
        ReadCase{"us_24_hour_also", S::Us, "1/2/2007 23:15", At(2007, 1, 2, 23, 15)},
        ReadCase{"us_month_name_first", S::Us, "December 25 2007", At(2007, 12, 25)},
        ReadCase{"us_short_month_name", S::Us, "dec 25 2007", At(2007, 12, 25)},
        ReadCase{"us_hour_13_pm", S::Us, "1/2/2007 13:00:00 PM", kNone},
        ReadCase{"us_two_digit_year", S::Us, "2/29/08", At(2008, 2, 29)},
        ReadCase{"iso_date", S::Iso, "2007-12-25 14:30:00", At(2007, 12, 25, 14, 30)},
        ReadCase{"iso_slashes", S::Iso, "2007/12/25", At(2007, 12, 25)},
        ReadCase{"iso_two_digit_year_first", S::Iso, "07-12-25", At(2007, 12, 25)},
        ReadCase{"iso_refuses_day_first", S::Iso, "25-12-2007", kNone},
        ReadCase{"iso_month_name", S::Iso,
                 "2007 d\xC3\xA9"
                 "cembre 25",
                 At(2007, 12, 25)},
        ReadCase{"dotted_date_and_time", S::Dotted, "25.12.2007 14.30.00",
                 At(2007, 12, 25, 14, 30)},
        ReadCase{"dotted_time_alone", S::Dotted, "14.30", OnDayZero(14, 30, 0)},
        ReadCase{"dotted_colon_time", S::Dotted, "25.12.2007 14:30", At(2007, 12, 25, 14, 30)},
        ReadCase{"dotted_ambiguous", S::Dotted, "1.2.3", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Every day of four centuries, written in each setting and read back.
TEST(DateTimeReading, ReadsBackEveryDayItWrites) {
    const PatternRegional settings[] = {
        PatternRegional(FrenchPatterns()), PatternRegional(testing::UsPatterns()),
        PatternRegional(testing::IsoPatterns()), PatternRegional(testing::DottedPatterns())};
    for (const PatternRegional& regional : settings) {
        int failures = 0;
        for (int year = 1800; year < 2200 && failures < 5; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                    const DateTime value{year,           month,           day,
                                         (day * 7) % 24, (day * 13) % 60, (month * 5) % 60};
                    const std::string text =
                        regional.BoxDate(value) + " " + regional.BoxTime(value);
                    if (ReadDateTime(regional.Rules(), text) != value) {
                        ADD_FAILURE() << text;
                        ++failures;
                    }
                }
            }
        }
    }
}

// Whatever the text, a value read is a real date and time: texts built from the characters
// that dates are made of, in a fixed pseudo-random sequence.
TEST(DateTimeReading, GivesOnlyRealDatesForAnyText) {
    const FrenchRegional french;
    const PatternRegional us(testing::UsPatterns());
    const std::string alphabet = "0123456789/:-. apmAPM\t";
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1'103'515'245u + 12'345u;
        return state >> 16;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::uint32_t length = next() % 24;
        for (std::uint32_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
        for (const Regional* regional :
             {static_cast<const Regional*>(&french), static_cast<const Regional*>(&us)}) {
            const auto value = ReadDateTime(regional->Rules(), text);
            if (value) {
                EXPECT_TRUE(IsValidDateTime(*value)) << text;
            }
        }
    }
}

}  // namespace
}  // namespace tavorel
