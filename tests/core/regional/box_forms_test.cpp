#include "core/regional/box_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/reading_text.h"

namespace tavorel {
namespace {

struct FormsCase {
    const char* name;
    DateOrder order;
    const char* dateSeparator;
    const char* timeSeparator;
    const char* date;
    const char* time;
};
void PrintTo(const FormsCase& c, std::ostream* os) { *os << c.name; }

class BoxFormsTest : public testing::TestWithParam<FormsCase> {};

TEST_P(BoxFormsTest, KeepsTheOrderAndOneCharacterSeparators) {
    const FormsCase& c = GetParam();
    const BoxForms forms = BoxFormsOf(c.order, c.dateSeparator, c.timeSeparator);
    EXPECT_EQ(BoxDateText(forms, {2007, 12, 5, 4, 3, 2}), c.date);
    EXPECT_EQ(BoxTimeText(forms, {2007, 12, 5, 4, 3, 2}), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, BoxFormsTest,
    testing::Values(
        FormsCase{"french", DateOrder::DayMonthYear, "/", ":", "05/12/2007", "04:03:02"},
        FormsCase{"american", DateOrder::MonthDayYear, "/", ":", "12/05/2007", "04:03:02"},
        FormsCase{"german", DateOrder::DayMonthYear, ".", ":", "05.12.2007", "04:03:02"},
        FormsCase{"finnish", DateOrder::DayMonthYear, ".", ".", "05.12.2007", "04.03.02"},
        FormsCase{"canadian_words_in_the_time", DateOrder::YearMonthDay, "-", " h ", "2007-12-05",
                  "04:03:02"},
        FormsCase{"korean_blanks_after_dots", DateOrder::YearMonthDay, ". ", "\xEC\x8B\x9C ",
                  "2007.12.05", "04:03:02"},
        FormsCase{"arabic_right_to_left_mark", DateOrder::DayMonthYear, "\xE2\x80\x8F/", ":",
                  "05/12/2007", "04:03:02"},
        FormsCase{"japanese_letter_separator", DateOrder::YearMonthDay, "\xE5\xB9\xB4",
                  "\xE6\x99\x82", "2007-12-05", "04:03:02"},
        FormsCase{"blank_alone", DateOrder::DayMonthYear, " ", "", "05/12/2007", "04:03:02"},
        FormsCase{"two_marks", DateOrder::DayMonthYear, "//", "::", "05/12/2007", "04:03:02"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxForms, YearsAtTheEdgesOfFileTimesKeepFourDigits) {
    const BoxForms forms;
    EXPECT_EQ(BoxDateText(forms, {1601, 1, 1, 0, 0, 0}), "01/01/1601");
    EXPECT_EQ(BoxDateText(forms, {9999, 12, 31, 0, 0, 0}), "31/12/9999");
    EXPECT_EQ(BoxTimeText(forms, {9999, 12, 31, 23, 59, 59}), "23:59:59");
    EXPECT_EQ(BoxTimeText(forms, {9999, 12, 31, 0, 0, 0}), "00:00:00");
}

TEST(ReadingText, BringsLocalesTextsToPlainForm) {
    // Arabic-Indic digits and right-to-left marks, as an Egyptian short date has them.
    EXPECT_EQ(TextForReading("\xD9\xA2\xD9\xA5\xE2\x80\x8F/\xD9\xA1\xD9\xA2"), "25/12");
    EXPECT_EQ(WithAsciiDigits("\xE0\xA5\xA7\xE0\xA5\xAA"), "14");  // Devanagari
    EXPECT_EQ(WithAsciiDigits("\xEF\xBC\x92\xEF\xBC\x95"), "25");  // full width
    EXPECT_EQ(WithoutMarks("2:30\xE2\x80\xAFPM"), "2:30 PM");      // narrow no-break space
    EXPECT_EQ(WithoutMarks("d\xC3\xA9"
                           "c."),
              "d\xC3\xA9"
              "c.");  // letters stay
    EXPECT_EQ(WithAsciiDigits("\xD9\xA2"), "2");
    EXPECT_EQ(WithoutMarks("\xD9\xA2"), "\xD9\xA2");  // digits are not marks
    EXPECT_EQ(TextForReading("\xFF"
                             "1"),
              "\xFF"
              "1");  // a broken sequence passes as it is
}

}  // namespace
}  // namespace tavorel
