#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "system_text.h"
#include "win32_regional.h"

namespace tavorel {
namespace {

const DateTime kChristmas{2007, 12, 25, 14, 30, 5};

TEST(Win32Regional, TextsAreNotEmpty) {
    const Win32Regional regional;
    EXPECT_FALSE(regional.ShortDate(kChristmas).empty());
    EXPECT_FALSE(regional.LongTime(kChristmas).empty());
    EXPECT_FALSE(regional.LongDate(kChristmas).empty());
    EXPECT_FALSE(regional.LongTime(kDayZero).empty());
    for (int month = 0; month < 12; ++month) {
        EXPECT_FALSE(regional.Rules().monthNames[month].empty()) << month;
        EXPECT_FALSE(regional.Rules().shortMonthNames[month].empty()) << month;
    }
}

// Whatever the locale, the reading rules must describe the short dates it writes: the fields in
// the order given, with the separator given between them.
TEST(Win32Regional, ReadingRulesDescribeTheShortDate) {
    const Win32Regional regional;
    const ReadingRules& rules = regional.Rules();
    const std::string date = regional.ShortDate(kChristmas);

    ASSERT_FALSE(rules.dateSeparator.empty());
    const auto day = date.find("25");
    const auto month = date.find("12");
    const auto year = date.find("07");
    ASSERT_NE(day, std::string::npos) << date;
    ASSERT_NE(month, std::string::npos) << date;
    ASSERT_NE(year, std::string::npos) << date;
    switch (rules.order) {
        case DateOrder::DayMonthYear:
            EXPECT_TRUE(day < month && month < year) << date;
            break;
        case DateOrder::MonthDayYear:
            EXPECT_TRUE(month < day && day < year) << date;
            break;
        case DateOrder::YearMonthDay:
            EXPECT_TRUE(year < month && month < day) << date;
            break;
    }
    EXPECT_NE(date.find(rules.dateSeparator), std::string::npos) << date;
    EXPECT_NE(regional.LongTime(kChristmas).find(rules.timeSeparator), std::string::npos);
}

TEST(Win32Regional, ADateOutsideTheCalendarGivesNoText) {
    const Win32Regional regional;
    EXPECT_EQ(regional.ShortDate({2007, 2, 30, 0, 0, 0}), "");
}

std::string UserLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return {};
    return win32::Utf8FromWide(name);
}

// CTest starts these tests under Wine with LC_ALL=fr_FR.UTF-8; on Windows itself the user's own
// setting holds, and this test says so when it is not French (France).
TEST(Win32Regional, FrenchTexts) {
    const std::string locale = UserLocale();
    if (locale != "fr-FR") {
        GTEST_SKIP() << "needs the user locale fr-FR (LC_ALL=fr_FR.UTF-8 under Wine); it is \""
                     << locale << "\"";
    }
    const Win32Regional regional;
    EXPECT_EQ(regional.ShortDate(kChristmas), "25/12/2007");
    EXPECT_EQ(regional.LongTime(kChristmas), "14:30:05");
    EXPECT_EQ(regional.LongDate(kChristmas), "mardi 25 d\u00e9cembre 2007");
    EXPECT_EQ(regional.Rules().order, DateOrder::DayMonthYear);
    EXPECT_EQ(regional.Rules().dateSeparator, "/");
    EXPECT_EQ(regional.Rules().timeSeparator, ":");
    EXPECT_EQ(regional.Rules().monthNames[0], "janvier");
    EXPECT_EQ(regional.Rules().monthNames[11], "d\u00e9cembre");
}

}  // namespace
}  // namespace tavorel
