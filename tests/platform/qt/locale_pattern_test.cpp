#include "locale_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace tavorel {
namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* expected;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class LongTimePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(LongTimePatternTest, DropsZoneAndKeepsSeconds) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(LongTimePatternForFiles(QString::fromUtf8(c.pattern)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LongTimePatternTest,
    testing::Values(PatternCase{"zone_after", "HH:mm:ss t", "HH:mm:ss"},
                    PatternCase{"zone_after_am_pm", "h:mm:ss AP t", "h:mm:ss AP"},
                    PatternCase{"zone_before", "t HH:mm:ss", "HH:mm:ss"},
                    PatternCase{"long_zone_name", "HH:mm:ss tttt", "HH:mm:ss"},
                    PatternCase{"zone_in_brackets", "H:mm:ss (t)", "H:mm:ss"},
                    PatternCase{"zone_between_parts", "AP t h:mm:ss", "AP h:mm:ss"},
                    PatternCase{"quoted_t_is_text", "H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
                    PatternCase{"quoted_word_with_t", "HH:mm:ss 'at'", "HH:mm:ss 'at'"},
                    PatternCase{"no_zone", "HH:mm:ss", "HH:mm:ss"},
                    PatternCase{"words_between_fields", "H時mm分ss秒 t", "H時mm分ss秒"},
                    PatternCase{"seconds_added", "HH:mm", "HH:mm':'ss"},
                    PatternCase{"seconds_added_with_zone", "HH.mm t", "HH.mm'.'ss"},
                    PatternCase{"seconds_added_before_am_pm", "h:mm AP", "h:mm':'ss AP"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

class ShortDatePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(ShortDatePatternTest, KeepsTheCentury) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(ShortDatePatternWithFullYear(QString::fromUtf8(c.pattern)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ShortDatePatternTest,
    testing::Values(PatternCase{"two_digit_year", "dd.MM.yy", "dd.MM.yyyy"},
                    PatternCase{"month_first", "M/d/yy", "M/d/yyyy"},
                    PatternCase{"four_digit_year", "dd/MM/yyyy", "dd/MM/yyyy"},
                    PatternCase{"quoted_yy_is_text", "d.MM.yy 'yy'", "d.MM.yyyy 'yy'"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(SeparatorBetweenFields, TakesTheTextBetweenTheFirstTwoFields) {
    EXPECT_EQ(SeparatorBetweenFields(u"dd/MM/yyyy", u"dMy"), u"/");
    EXPECT_EQ(SeparatorBetweenFields(u"yyyy. MM. dd.", u"dMy"), u". ");
    EXPECT_EQ(SeparatorBetweenFields(u"dd'-'MM'-'yyyy", u"dMy"), u"-");
    EXPECT_EQ(SeparatorBetweenFields(u"h:mm:ss AP", u"hHm"), u":");
    EXPECT_EQ(SeparatorBetweenFields(u"HH.mm.ss", u"hHm"), u".");
    EXPECT_EQ(SeparatorBetweenFields(u"HHmm", u"hHm"), u"");
    EXPECT_EQ(SeparatorBetweenFields(u"H時mm分ss秒", u"hHm"), u"時");
}

TEST(FieldOrder, ListsEachFieldOnceInOrder) {
    EXPECT_EQ(FieldOrder(u"dd/MM/yyyy"), u"dMy");
    EXPECT_EQ(FieldOrder(u"yyyy-MM-dd"), u"yMd");
    EXPECT_EQ(FieldOrder(u"dddd d MMMM yyyy"), u"dMy");
    EXPECT_EQ(FieldOrder(u"h:mm:ss AP"), u"hmsa");
    EXPECT_EQ(FieldOrder(u"'dd' yyyy"), u"y");
}

}  // namespace
}  // namespace tavorel
