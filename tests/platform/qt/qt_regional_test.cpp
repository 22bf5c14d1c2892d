/*
 * Compares the texts and reading rules of QtRegional with a table of expected values, one row for
 * each locale, all for the same afternoon. A few tests with fixed locales add month names,
 * midnight and one-digit parts. The last test builds QtRegional without a locale, so that it takes
 * its conventions from the environment. That environment belongs to the whole process: the guard
 * class must be set up before QtRegional is built, and it puts the old values back before the next
 * case.
 */
#include "qt_regional.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tavorel {
namespace {

// The values make mistakes visible: 25 can be no month, 14 tells a 24-hour clock from a 12-hour
// one, and the single-digit 5 shows whether seconds are padded.
constexpr DateTime kChristmasAfternoon{2007, 12, 25, 14, 30, 5};

// One row of the table: a locale, the three texts expected for kChristmasAfternoon, then the rules
// expected for reading a typed date.
struct LocaleCase {
    const char* name;
    QLocale locale;
    const char* shortDate;
    const char* longTime;
    const char* longDate;
    DateOrder order;
    // The separators are the locale's own and may differ from those in the boxes: ko_KR has a dot
    // and a space here but shows 2007.12.25, and fr_CA has " h " for times but shows 14:30:05.
    const char* dateSeparator;
    const char* timeSeparator;
    // Designators serve reading only: en_US has AM and PM here, yet its box shows 14:30:05.
    const char* am;
    const char* pm;
    // The month as it stands inside a date, which can be an inflected form: Finnish has
    // tammikuuta, not the bare tammikuu.
    const char* january;
    const char* shortJanuary;
};

// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// The boxes keep the locale's order and its one-character separators, in two-digit days and
// months, four-digit years, a 24-hour clock and ASCII digits; the long date is the locale's own.
const LocaleCase kLocales[] = {
    {"fr_FR", QLocale(QLocale::French, QLocale::France), "25/12/2007", "14:30:05",
     "mardi 25 décembre 2007", DateOrder::DayMonthYear, "/", ":", "", "", "janvier", "janv."},
    {"C_is_French", QLocale::c(), "25/12/2007", "14:30:05", "mardi 25 décembre 2007",
     DateOrder::DayMonthYear, "/", ":", "", "", "janvier", "janv."},
    {"fr_CA", QLocale(QLocale::French, QLocale::Canada), "2007-12-25", "14:30:05",
     "mardi 25 décembre 2007", DateOrder::YearMonthDay, "-", " h ", "", "", "janvier", "janv."},
    {"fr_BE", QLocale(QLocale::French, QLocale::Belgium), "25/12/2007", "14:30:05",
     "mardi 25 décembre 2007", DateOrder::DayMonthYear, "/", " h ", "", "", "janvier", "janv."},
    {"fr_CH", QLocale(QLocale::French, QLocale::Switzerland), "25.12.2007", "14.30.05",
     "mardi, 25 décembre 2007", DateOrder::DayMonthYear, ".", ".", "", "", "janvier", "janv."},
    {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "12/25/2007", "14:30:05",
     "Tuesday, December 25, 2007", DateOrder::MonthDayYear, "/", ":", "AM", "PM", "January", "Jan"},
    {"de_DE", QLocale(QLocale::German, QLocale::Germany), "25.12.2007", "14:30:05",
     "Dienstag, 25. Dezember 2007", DateOrder::DayMonthYear, ".", ":", "", "", "Januar", "Jan."},
    {"ja_JP", QLocale(QLocale::Japanese, QLocale::Japan), "2007/12/25", "14:30:05",
     "2007年12月25日火曜日", DateOrder::YearMonthDay, "/", "時", "", "", "1月", "1月"},
    {"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden), "2007-12-25", "14:30:05",
     "tisdag 25 december 2007", DateOrder::YearMonthDay, "-", ":", "", "", "januari", "jan."},
    {"fi_FI", QLocale(QLocale::Finnish, QLocale::Finland), "25.12.2007", "14.30.05",
     "tiistaina 25. joulukuuta 2007", DateOrder::DayMonthYear, ".", ".", "", "", "tammikuuta",
     "tammik."},
    {"ko_KR", QLocale(QLocale::Korean, QLocale::SouthKorea), "2007.12.25", "14:30:05",
     "2007년 12월 25일 화요일", DateOrder::YearMonthDay, ". ", "시 ", "오전", "오후", "1월", "1월"},
    // Arabic digits and right-to-left marks in the locale's own short date; the long date keeps
    // them.
    {"ar_EG", QLocale(QLocale::Arabic, QLocale::Egypt), "25/12/2007", "14:30:05",
     "الثلاثاء، ٢٥ ديسمبر ٢٠٠٧", DateOrder::DayMonthYear, "/", ":", "ص", "م", "يناير", "يناير"},
    {"zh_CN", QLocale(QLocale::Chinese, QLocale::China), "2007/12/25", "14:30:05",
     "2007年12月25日星期二", DateOrder::YearMonthDay, "/", ":", "", "", "一月", "1月"},
    {"es_ES", QLocale(QLocale::Spanish, QLocale::Spain), "25/12/2007", "14:30:05",
     "martes, 25 de diciembre de 2007", DateOrder::DayMonthYear, "/", ":", "", "", "enero", "ene"},
};

class QtRegionalTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(QtRegionalTest, WritesTheThreeNamedFormats) {
    const LocaleCase& c = GetParam();
    const QtRegional regional(c.locale);
    EXPECT_EQ(regional.BoxDate(kChristmasAfternoon), c.shortDate);
    EXPECT_EQ(regional.BoxTime(kChristmasAfternoon), c.longTime);
    EXPECT_EQ(regional.LongDate(kChristmasAfternoon), c.longDate);
}

TEST_P(QtRegionalTest, GivesTheReadingRules) {
    const LocaleCase& c = GetParam();
    const QtRegional regional(c.locale);
    const ReadingRules& rules = regional.Rules();
    EXPECT_EQ(rules.order, c.order);
    EXPECT_EQ(rules.dateSeparator, c.dateSeparator);
    EXPECT_EQ(rules.timeSeparator, c.timeSeparator);
    EXPECT_EQ(rules.amDesignator, c.am);
    EXPECT_EQ(rules.pmDesignator, c.pm);
    // The month arrays count from 0, so January is at 0 and December at 11.
    EXPECT_EQ(rules.monthNames[0], c.january);
    EXPECT_EQ(rules.shortMonthNames[0], c.shortJanuary);
}

INSTANTIATE_TEST_SUITE_P(Locales, QtRegionalTest, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores: fr_FR, not
                             // fr-FR.
                             return std::string(info.param.name);
                         });

TEST(QtRegional, FrenchMonthNamesAreTheLocalesOwn) {
    const QtRegional regional(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(regional.Rules().monthNames[11], "décembre");
    EXPECT_EQ(regional.Rules().monthNames[7], "août");
    EXPECT_EQ(regional.Rules().shortMonthNames[11], "déc.");
}

TEST(QtRegional, TwelveHourLocalesShowTheBoxesTwentyFourHours) {
    const QtRegional regional(QLocale(QLocale::English, QLocale::UnitedStates));
    // The 24-hour clock pads the hour to 09 and shows midnight as 00, where a 12-hour clock would
    // have 12. The date still keeps the American order, so 4 July is 07/04/2008.
    EXPECT_EQ(regional.BoxTime({2007, 12, 25, 9, 5, 0}), "09:05:00");
    EXPECT_EQ(regional.BoxTime({2007, 12, 25, 0, 0, 0}), "00:00:00");
    EXPECT_EQ(regional.BoxDate({2008, 7, 4, 0, 0, 0}), "07/04/2008");
}

TEST(QtRegional, FrenchTextsFitTheBoxes) {
    const QtRegional regional(QLocale(QLocale::French, QLocale::France));
    // Day, month, hour, minute and second all have one digit here, so each needs its zero to fill
    // the 10 characters of the date and the 8 of the time.
    EXPECT_EQ(regional.BoxDate({1980, 1, 2, 3, 4, 5}), "02/01/1980");
    EXPECT_EQ(regional.BoxTime({1980, 1, 2, 3, 4, 5}), "03:04:05");
}

// Sets locale variables for one test and puts the old values back.
class ScopedLocaleEnvironment {
  public:
    // A null argument unsets the variable for the test. All three are handled each time, so that
    // nothing from the machine's own environment decides the result.
    ScopedLocaleEnvironment(const char* lcAll, const char* lcTime, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_TIME", lcTime);
        Set("LANG", lang);
    }
    // A variable that was unset before is unset again rather than left empty. Each name is saved
    // once, so the order of restoring does not matter.
    ~ScopedLocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    // A copy would put the old values back a second time, possibly over a later change.
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // The names are kept as bare pointers, which holds because the constructor passes string
    // literals. Any other name would have to outlive this object.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(QtRegional, PosixDefaultEnvironmentGivesFrenchConventions) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
    };
    // LC_ALL set to C beats a German LANG, and LC_TIME set to POSIX beats an American one. The
    // last two rows have C.UTF-8 in LANG alone, and no variable at all.
    const Case cases[] = {
        {"C", nullptr, "de_DE.UTF-8"},
        {nullptr, "POSIX", "en_US.UTF-8"},
        {nullptr, nullptr, "C.UTF-8"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const ScopedLocaleEnvironment environment(c.lcAll, c.lcTime, c.lang);
        // Built after the environment is set, as it takes its locale from there.
        const QtRegional regional;
        EXPECT_EQ(regional.BoxDate(kChristmasAfternoon), "25/12/2007");
        EXPECT_EQ(regional.BoxTime(kChristmasAfternoon), "14:30:05");
        EXPECT_EQ(regional.LongDate(kChristmasAfternoon), "mardi 25 décembre 2007");
        EXPECT_TRUE(regional.Rules().amDesignator.empty());
    }
}

}  // namespace
}  // namespace tavorel
