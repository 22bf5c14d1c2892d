#include "core/commands/time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavorel {
namespace {

struct TimeCase {
    const char* name;
    std::string text;
    bool valid;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, ChecksOnlyTheUpperBoundsOfTheThreePieces) {
    EXPECT_EQ(TimeTextIsValid(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimeText,
    ::testing::Values(
        TimeCase{"last_second_of_the_day", "23:59:59", true},
        TimeCase{"midnight", "00:00:00", true}, TimeCase{"afternoon", "14:30:00", true},
        TimeCase{"hour_24", "24:00:00", false}, TimeCase{"minute_60", "12:60:00", false},
        TimeCase{"second_60", "12:00:60", false},
        TimeCase{"one_digit_hour_then_colon", "9:30:00", false},
        TimeCase{"blank_then_digit_hour", " 9:30:00", true}, TimeCase{"no_seconds", "12:30", false},
        TimeCase{"empty", "", false}, TimeCase{"dashes", "12-30-45", true},
        TimeCase{"letters_between", "12h30m45", true}, TimeCase{"no_lower_bound", "-1:00:00", true},
        TimeCase{"text_past_the_eighth_character", "12:30:45 and more", true},
        TimeCase{"letters", "ab:cd:ef", false}, TimeCase{"seven_characters", "12:30:4", true},
        TimeCase{"accent_in_a_piece", "1\xC3\xA9:30:00", false},
        TimeCase{"fullwidth_digits", "\xEF\xBC\x91\xEF\xBC\x92:30:00", false},
        // Places count characters, as the box shows them, not bytes.
        TimeCase{"accented_separators",
                 "12\xC3\xA9"
                 "30\xC3\xA9"
                 "45",
                 true},
        TimeCase{"separators_of_another_script",
                 "14\xE6\x99\x82"
                 "30\xE5\x88\x86"
                 "05",
                 true},
        TimeCase{"accented_separators_hour_25",
                 "25\xC3\xA9"
                 "30\xC3\xA9"
                 "45",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinDateTime, PutsOneBlankBetweenTheTexts) {
    EXPECT_EQ(JoinDateTime("25/12/2007", "14:30:00"), "25/12/2007 14:30:00");
    EXPECT_EQ(JoinDateTime("", "14:30:00"), " 14:30:00");
    EXPECT_EQ(JoinDateTime(" 25/12/2007 ", ""), " 25/12/2007  ");
}

}  // namespace
}  // namespace tavorel
