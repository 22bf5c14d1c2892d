#include "core/regional/pattern_regional.h"

#include <gtest/gtest.h>

#include "core/regional/date_time_reading.h"
#include "core/regional/french_regional.h"
#include "test_regionals.h"

namespace tavorel {
namespace {

TEST(FrenchRegional, FormatsAsInFrance) {
    const FrenchRegional french;
    const DateTime christmas{2007, 12, 25, 14, 30, 0};
    EXPECT_EQ(french.BoxDate(christmas), "25/12/2007");
    EXPECT_EQ(french.BoxTime(christmas), "14:30:00");
    EXPECT_EQ(french.LongDate(christmas),
              "mardi 25 d\xC3\xA9"
              "cembre 2007");
    EXPECT_EQ(french.BoxDate(DateTime{2008, 1, 5, 0, 0, 0}), "05/01/2008");
    EXPECT_EQ(french.LongDate(DateTime{2008, 1, 5, 0, 0, 0}), "samedi 5 janvier 2008");
    EXPECT_EQ(french.BoxTime(DateTime{2008, 1, 5, 9, 5, 7}), "09:05:07");
    EXPECT_EQ(french.LongDate(DateTime{2008, 8, 3, 0, 0, 0}), "dimanche 3 ao\xC3\xBBt 2008");
    EXPECT_EQ(french.BoxDate(DateTime{1, 1, 1, 0, 0, 0}), "01/01/0001");
    EXPECT_EQ(french.Rules().order, DateOrder::DayMonthYear);
    EXPECT_EQ(french.Rules().dateSeparator, "/");
    EXPECT_EQ(french.Rules().timeSeparator, ":");
    EXPECT_TRUE(french.Rules().amDesignator.empty());
    EXPECT_TRUE(french.Rules().pmDesignator.empty());
}

TEST(FrenchRegional, NamesEveryDayAndMonth) {
    const FrenchRegional french;
    // 2007-01-01 was a Monday.
    const char* const days[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                "vendredi", "samedi", "dimanche"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(french.Format("dddd", DateTime{2007, 1, 1 + i, 0, 0, 0}), days[i]);
    }
    const char* const months[] = {"janvier",   "f\xC3\xA9vrier", "mars",     "avril",
                                  "mai",       "juin",           "juillet",  "ao\xC3\xBBt",
                                  "septembre", "octobre",        "novembre", "d\u00e9cembre"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(french.Format("MMMM", DateTime{2007, m, 1, 0, 0, 0}), months[m - 1]);
    }
}

TEST(PatternRegional, FormatsTwelveHourAndIsoSettings) {
    const PatternRegional us(testing::UsPatterns());
    const PatternRegional iso(testing::IsoPatterns());
    EXPECT_EQ(us.BoxDate(DateTime{2007, 12, 25, 0, 0, 0}), "12/25/2007");
    EXPECT_EQ(us.BoxTime(DateTime{2007, 12, 25, 14, 30, 0}), "2:30:00 PM");
    EXPECT_EQ(us.BoxTime(DateTime{2007, 12, 25, 0, 5, 0}), "12:05:00 AM");
    EXPECT_EQ(us.BoxTime(DateTime{2007, 12, 25, 12, 0, 0}), "12:00:00 PM");
    EXPECT_EQ(us.LongDate(DateTime{2007, 12, 25, 0, 0, 0}), "Tuesday, December 25, 2007");
    EXPECT_EQ(iso.BoxDate(DateTime{2007, 1, 5, 0, 0, 0}), "2007-01-05");
    EXPECT_EQ(us.Format("yy 'at' H:mm MMM ddd", DateTime{2007, 1, 5, 9, 5, 0}),
              "07 at 9:05 Jan Fri");
}

// What a setting writes, it must read back as the same value.
TEST(PatternRegional, ReadsBackWhatItWrites) {
    const FrenchRegional french;
    const PatternRegional us(testing::UsPatterns());
    const PatternRegional iso(testing::IsoPatterns());
    const PatternRegional dotted(testing::DottedPatterns());
    const Regional* const settings[] = {&french, &us, &iso, &dotted};
    const DateTime values[] = {{2007, 12, 25, 14, 30, 0}, {2008, 2, 29, 0, 0, 1},
                               {1999, 1, 1, 12, 0, 0},    {2030, 7, 4, 23, 59, 59},
                               {1601, 1, 1, 0, 0, 0},     {9999, 12, 31, 11, 11, 11}};
    for (const Regional* regional : settings) {
        for (const DateTime& value : values) {
            const std::string text = regional->BoxDate(value) + " " + regional->BoxTime(value);
            EXPECT_EQ(ReadDateTime(regional->Rules(), text), value) << text;
        }
    }
}

}  // namespace
}  // namespace tavorel
