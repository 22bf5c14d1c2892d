#include "core/regional/timestamp_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/regional/french_regional.h"
#include "core/text/utf8_text.h"
#include "test_regionals.h"

namespace tavorel {
namespace {

// Gives fixed texts so that the cut can be tried on every length.
class FixedTextRegional final : public Regional {
  public:
    FixedTextRegional(std::string shortDate, std::string longTime)
        : shortDate_(std::move(shortDate)), longTime_(std::move(longTime)) {}
    [[nodiscard]] std::string BoxDate(const DateTime&) const override { return shortDate_; }
    [[nodiscard]] std::string BoxTime(const DateTime&) const override { return longTime_; }
    [[nodiscard]] std::string LongDate(const DateTime&) const override { return shortDate_; }
    [[nodiscard]] const ReadingRules& Rules() const override { return rules_; }

  private:
    std::string shortDate_;
    std::string longTime_;
    ReadingRules rules_;
};

constexpr DateTime kAfternoon{2007, 12, 25, 14, 30, 0};
constexpr DateTime kMidnight{2007, 12, 25, 0, 0, 0};

TEST(DefaultText, ShortDateThenLongTimeUnlessMidnight) {
    const FrenchRegional french;
    EXPECT_EQ(DefaultText(french, kAfternoon), "25/12/2007 14:30:00");
    EXPECT_EQ(DefaultText(french, kMidnight), "25/12/2007");
    EXPECT_EQ(DefaultText(french, DateTime{2007, 12, 25, 0, 0, 1}), "25/12/2007 00:00:01");
}

struct SplitCase {
    const char* name;
    std::string shortDate;
    std::string longTime;
    DateTime value;
    std::string date;
    std::string time;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class TimestampSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TimestampSplit, CutsByCharacterPosition) {
    const SplitCase& c = GetParam();
    const FixedTextRegional regional(c.shortDate, c.longTime);
    const TimestampTexts texts = SplitTimestampText(regional, c.value);
    EXPECT_EQ(texts.date, c.date);
    EXPECT_EQ(texts.time, c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimestampSplit,
    ::testing::Values(
        SplitCase{"date_and_time", "25/12/2007", "14:30:00", kAfternoon, "25/12/2007", "14:30:00"},
        SplitCase{"midnight_date_alone", "25/12/2007", "00:00:00", kMidnight, "25/12/2007",
                  "00:00:00"},
        SplitCase{"short_date_at_midnight", "5/1/07", "00:00:00", kMidnight, "5/1/07", "00:00:00"},
        // A nine-character date and a one-character time make a text of exactly 11.
        SplitCase{"eleven_characters", "5/12/2007", "7", kAfternoon, "5/12/2007 ", "2/2007 7"},
        // An eight-character date and a one-character time make exactly 10: no time.
        SplitCase{"ten_characters_is_not_longer", "5/1/2007", "7", kAfternoon, "5/1/2007 7",
                  "00:00:00"},
        SplitCase{"twelve_hour_clock_cut_as_it_comes", "12/25/2007", "2:30:00 PM", kAfternoon,
                  "12/25/2007", "30:00 PM"},
        SplitCase{"short_date_with_a_time", "5/1/07", "14:30:00", kAfternoon,
                  "5/1/07 14:", "14:30:00"},
        // Counting bytes would cut inside "é" and take one character too few.
        SplitCase{"accented_date",
                  "d\xC3\xA9"
                  "c. 2007",
                  "14:30:00", kAfternoon,
                  "d\xC3\xA9"
                  "c. 2007 ",
                  "14:30:00"},
        SplitCase{"accented_time", "25/12/2007", "14h30 \xC3\xA9t\xC3\xA9", kAfternoon,
                  "25/12/2007", "4h30 \xC3\xA9t\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimestampSplit, UsSettingsGiveTheirOwnPieces) {
    const PatternRegional us(testing::UsPatterns());
    const TimestampTexts texts = SplitTimestampText(us, DateTime{2007, 1, 5, 9, 5, 0});
    EXPECT_EQ(DefaultText(us, DateTime{2007, 1, 5, 9, 5, 0}), "1/5/2007 9:05:00 AM");
    EXPECT_EQ(texts.date, "1/5/2007 9");
    EXPECT_EQ(texts.time, "05:00 AM");
}

struct CutCase {
    const char* name;
    std::string text;
    std::size_t count;
    std::string first;
    std::string last;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CharacterCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CharacterCut, NeverSplitsACharacter) {
    const CutCase& c = GetParam();
    EXPECT_EQ(FirstCharacters(c.text, c.count), c.first);
    EXPECT_EQ(LastCharacters(c.text, c.count), c.last);
}

INSTANTIATE_TEST_SUITE_P(Texts, CharacterCut,
                         ::testing::Values(CutCase{"ascii", "abcdef", 2, "ab", "ef"},
                                           CutCase{"shorter_than_count", "abc", 10, "abc", "abc"},
                                           CutCase{"zero", "abc", 0, "", ""},
                                           CutCase{"empty", "", 3, "", ""},
                                           CutCase{"two_byte_characters", "\xC3\xA9t\xC3\xA9", 1,
                                                   "\xC3\xA9", "\xC3\xA9"},
                                           CutCase{"four_byte_character", "a\xF0\x9F\x98\x80z", 2,
                                                   "a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80z"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterCount, CountsCharactersNotBytes) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("25/12/2007"), 10u);
    EXPECT_EQ(CharacterCount("d\xC3\xA9"
                             "cembre"),
              8u);
    EXPECT_EQ(CharacterCount("\xF0\x9F\x98\x80"), 1u);
}

}  // namespace
}  // namespace tavorel
