#include "core/regional/summary_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/regional/french_regional.h"
#include "core/text/utf8_text.h"
#include "test_regionals.h"

namespace tavorel {
namespace {

TEST(SummaryLabels, HaveTheirExactLengthsInCharacters) {
    EXPECT_EQ(CharacterCount(kCreationLabel), 21u);
    EXPECT_EQ(CharacterCount(kLastWriteLabel), 16u);
    EXPECT_EQ(CharacterCount(kLastAccessLabel), 16u);
    EXPECT_EQ(kCreationLabel, "Cr\xC3\xA9\xC3\xA9 le:" + std::string(13, ' '));
    EXPECT_EQ(kLastWriteLabel, "Derni\xC3\xA8re modif: ");
    EXPECT_EQ(kLastAccessLabel, "Dernier acc\xC3\xA8s:  ");
}

struct LineCase {
    const char* name;
    std::string_view label;
    std::string date;
    std::string time;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class JoinedLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(JoinedLines, JoinLabelLongDateTwoBlanksAndTime) {
    const LineCase& c = GetParam();
    const FrenchRegional french;
    EXPECT_EQ(SummaryLine(french, c.label, c.date, c.time), c.line);
    // The kept long date gives the same line, the first time and every time after.
    const SummaryLines lines(french);
    EXPECT_EQ(lines.Line(c.label, c.date, c.time), c.line);
    EXPECT_EQ(lines.Line(c.label, c.date, c.time), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    French, JoinedLines,
    ::testing::Values(LineCase{"creation", kCreationLabel, "25/12/2007", "14:30:00",
                               std::string(kCreationLabel) + "mardi 25 d\xC3\xA9"
                                                             "cembre 2007  14:30:00"},
                      LineCase{"last_write", kLastWriteLabel, "01/01/2008", "00:00:00",
                               "Derni\xC3\xA8re modif: mardi 1 janvier 2008  00:00:00"},
                      LineCase{"last_access", kLastAccessLabel, "29/02/2008", "23:59:59",
                               "Dernier acc\xC3\xA8s:  vendredi 29 f\xC3\xA9vrier 2008  23:59:59"},
                      LineCase{"time_text_not_trimmed", kLastWriteLabel, "25/12/2007", "14:30 ",
                               "Derni\xC3\xA8re modif: mardi 25 d\xC3\xA9"
                               "cembre 2007  14:30 "},
                      LineCase{"seven_character_time", kLastWriteLabel, "25/12/2007", "14:30:0",
                               "Derni\xC3\xA8re modif: mardi 25 d\xC3\xA9"
                               "cembre 2007  14:30:0"},
                      LineCase{"date_that_does_not_read_stays", kLastAccessLabel, "31/02/2007",
                               "12:00:00", "Dernier acc\xC3\xA8s:  31/02/2007  12:00:00"},
                      LineCase{"empty_date", kCreationLabel, "", "12:00:00",
                               std::string(kCreationLabel) + "  12:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongDateOfText, FollowsTheRegionalSettings) {
    const FrenchRegional french;
    const PatternRegional us(testing::UsPatterns());
    EXPECT_EQ(LongDateOfText(french, "25/12/2007"),
              "mardi 25 d\xC3\xA9"
              "cembre 2007");
    EXPECT_EQ(LongDateOfText(us, "12/25/2007"), "Tuesday, December 25, 2007");
    EXPECT_EQ(LongDateOfText(us, "25/12/2007"), "25/12/2007");
    // A time alone reads on the forms runtime's day zero.
    EXPECT_EQ(LongDateOfText(french, "14:30:00"),
              "samedi 30 d\xC3\xA9"
              "cembre 1899");
}

// Counts the long dates asked of the regional settings: one for each date text read.
class CountingRegional final : public Regional {
  public:
    std::string BoxDate(const DateTime& v) const override { return french.BoxDate(v); }
    std::string BoxTime(const DateTime& v) const override { return french.BoxTime(v); }
    std::string LongDate(const DateTime& v) const override { return ++calls, french.LongDate(v); }
    const ReadingRules& Rules() const override { return french.Rules(); }

    FrenchRegional french;
    mutable int calls = 0;
};

TEST(SummaryLines, ReadEachDateTextOnceAndKeepDatesApart) {
    const CountingRegional regional;
    const SummaryLines lines(regional);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(lines.Line(kLastWriteLabel, "25/12/2007", "14:30:00"),
                  "Derni\xC3\xA8re modif: mardi 25 d\xC3\xA9"
                  "cembre 2007  14:30:00");
        // The same day at another time, under another label: the time and label are its own.
        EXPECT_EQ(lines.Line(kLastAccessLabel, "25/12/2007", "09:05:01"),
                  "Dernier acc\xC3\xA8s:  mardi 25 d\xC3\xA9"
                  "cembre 2007  09:05:01");
        EXPECT_EQ(lines.Line(kLastWriteLabel, "26/12/2007", "14:30:00"),
                  "Derni\xC3\xA8re modif: mercredi 26 d\xC3\xA9"
                  "cembre 2007  14:30:00");
    }
    EXPECT_EQ(regional.calls, 2);
}

}  // namespace
}  // namespace tavorel
