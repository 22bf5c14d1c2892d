/*
 * Writes dates and times through QtRegional and reads them back with the rules of the same object,
 * in several locales. A text must give the value it was made from, first with its time and then as
 * a date alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/date_time_reading.h"
#include "qt_regional.h"

namespace tavorel {
namespace {

struct RoundTrip {
    const char* name;
    QLocale locale;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class QtRegionalReadingTest : public testing::TestWithParam<RoundTrip> {};

// What the window writes into its boxes must read back as the same date and time.
TEST_P(QtRegionalReadingTest, ReadsBackWhatItWrites) {
    const QtRegional regional(GetParam().locale);
    // 1601 and 2100 lie outside the years 1930 to 2029 that two digits can stand for, so they come
    // back only if the short date writes the whole year.
    const DateTime values[] = {
        {2007, 12, 25, 14, 30, 5},  {1980, 1, 2, 0, 0, 0},  {2029, 7, 4, 12, 0, 59},
        {1950, 11, 30, 23, 59, 59}, {2100, 2, 28, 1, 2, 3}, {1601, 1, 1, 11, 59, 0},
    };
    for (const DateTime& value : values) {
        const std::string text = regional.ShortDate(value) + " " + regional.LongTime(value);
        EXPECT_EQ(ReadDateTime(regional.Rules(), text), value) << text;
        const std::string date = regional.ShortDate(value);
        DateTime day = value;
        // A date without a time reads as midnight: 25/12/2007 alone is expected back with
        // 00:00:00, not 14:30:05.
        day.hour = day.minute = day.second = 0;
        EXPECT_EQ(ReadDateTime(regional.Rules(), date), day) << date;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, QtRegionalReadingTest,
    testing::Values(RoundTrip{"fr_FR", QLocale(QLocale::French, QLocale::France)},
                    RoundTrip{"C_is_French", QLocale::c()},
                    RoundTrip{"en_US", QLocale(QLocale::English, QLocale::UnitedStates)},
                    RoundTrip{"en_GB", QLocale(QLocale::English, QLocale::UnitedKingdom)},
                    RoundTrip{"de_DE", QLocale(QLocale::German, QLocale::Germany)},
                    RoundTrip{"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden)},
                    RoundTrip{"nl_NL", QLocale(QLocale::Dutch, QLocale::Netherlands)}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
