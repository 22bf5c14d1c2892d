#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/commands/time_text.h"
#include "core/regional/date_time_reading.h"
#include "core/regional/timestamp_text.h"
#include "system_text.h"
#include "win32_regional.h"

namespace tavorel {
namespace {

const DateTime kChristmas{2007, 12, 25, 14, 30, 5};

struct LocaleCase {
    const char* name;
    const wchar_t* locale;
    const char* shortDate;
    const char* longTime;
    DateOrder order;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// Whatever the locale writes, the boxes hold its order and one-character separator in two-digit
// days and months, a four-digit year, a 24-hour time and ASCII digits.
const LocaleCase kLocales[] = {
    {"fr_FR", L"fr-FR", "25/12/2007", "14:30:05", DateOrder::DayMonthYear},
    {"fr_CA", L"fr-CA", "2007-12-25", "14:30:05", DateOrder::YearMonthDay},
    {"en_US", L"en-US", "12/25/2007", "14:30:05", DateOrder::MonthDayYear},
    {"ja_JP", L"ja-JP", "2007/12/25", "14:30:05", DateOrder::YearMonthDay},
    {"de_DE", L"de-DE", "25.12.2007", "14:30:05", DateOrder::DayMonthYear},
};

class Win32RegionalTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(Win32RegionalTest, BoxesHoldTheLocalesOrderInTheirFixedForm) {
    const Win32Regional regional(GetParam().locale);
    EXPECT_EQ(regional.BoxDate(kChristmas), GetParam().shortDate);
    EXPECT_EQ(regional.BoxTime(kChristmas), GetParam().longTime);
    EXPECT_EQ(regional.Rules().order, GetParam().order);
    EXPECT_FALSE(regional.LongDate(kChristmas).empty());
    for (int month = 0; month < 12; ++month) {
        EXPECT_FALSE(regional.Rules().monthNames[month].empty()) << month;
    }
}

TEST_P(Win32RegionalTest, WhatTheBoxesShowReadsBackToTheSecond) {
    const Win32Regional regional(GetParam().locale);
    const DateTime values[] = {kChristmas,
                               {1601, 1, 1, 0, 0, 1},
                               {1899, 12, 30, 12, 0, 0},
                               {2038, 1, 19, 3, 14, 8},
                               {9999, 12, 31, 23, 59, 59},
                               {2008, 7, 4, 9, 5, 0}};
    for (const DateTime& value : values) {
        const TimestampTexts texts = SplitTimestampText(regional, value);
        EXPECT_TRUE(TimeTextIsValid(texts.time)) << texts.time;
        EXPECT_EQ(ReadDateTime(regional.Rules(), JoinDateTime(texts.date, texts.time)), value)
            << texts.date << " " << texts.time;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, Win32RegionalTest, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Win32Regional, FrenchLongDateAndNames) {
    const Win32Regional regional(L"fr-FR");
    EXPECT_EQ(regional.LongDate(kChristmas), "mardi 25 d\u00e9cembre 2007");
    EXPECT_EQ(regional.Rules().dateSeparator, "/");
    EXPECT_EQ(regional.Rules().timeSeparator, ":");
    EXPECT_EQ(regional.Rules().monthNames[0], "janvier");
    EXPECT_EQ(regional.Rules().monthNames[11], "d\u00e9cembre");
}

// The locale's own short date, as the desktop writes it, reads as well as the boxes' form.
TEST(Win32Regional, ReadsTheUsersOwnShortDate) {
    const Win32Regional american(L"en-US");
    EXPECT_EQ(ReadDateTime(american.Rules(), "7/4/2008"), (DateTime{2008, 7, 4, 0, 0, 0}));
    const Win32Regional canadian(L"fr-CA");
    EXPECT_EQ(ReadDateTime(canadian.Rules(), "2008-07-04 9:05:00"),
              (DateTime{2008, 7, 4, 9, 5, 0}));
}

// Where the short date closes with a word, as in Bulgarian, the word may be typed after the date.
TEST(Win32Regional, ReadsADateWithItsClosingWord) {
    const Win32Regional bulgarian(L"bg-BG");
    const std::string date = bulgarian.BoxDate(kChristmas);
    EXPECT_EQ(date, "25.12.2007");
    if (!bulgarian.Rules().dateSuffix.empty()) {
        EXPECT_EQ(ReadDateTime(bulgarian.Rules(), date + " " + bulgarian.Rules().dateSuffix),
                  (DateTime{2007, 12, 25, 0, 0, 0}));
    }
}

std::string UserLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return {};
    return win32::Utf8FromWide(name);
}

// CTest starts these tests under Wine with LC_ALL=fr_FR.UTF-8; on Windows itself the user's own
// setting holds, and this test says so when it is not French (France).
TEST(Win32Regional, TheUsersOwnSettingsByDefault) {
    const std::string locale = UserLocale();
    if (locale != "fr-FR") {
        GTEST_SKIP() << "needs the user locale fr-FR (LC_ALL=fr_FR.UTF-8 under Wine); it is \""
                     << locale << "\"";
    }
    const Win32Regional regional;
    EXPECT_EQ(regional.BoxDate(kChristmas), "25/12/2007");
    EXPECT_EQ(regional.BoxTime(kChristmas), "14:30:05");
    EXPECT_EQ(regional.LongDate(kChristmas), "mardi 25 d\u00e9cembre 2007");
}

}  // namespace
}  // namespace tavorel
