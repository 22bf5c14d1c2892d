#include "core/text/french_typography.h"

#include <gtest/gtest.h>

#include "core/text/counted_text.h"

namespace tavorel {
namespace {

struct TypographyCase {
    const char* name;
    const char* text;
    std::size_t faults;
};
void PrintTo(const TypographyCase& c, std::ostream* os) { *os << c.name; }

class TypographyTest : public ::testing::TestWithParam<TypographyCase> {};

TEST_P(TypographyTest, FindsEachFault) {
    const TypographyCase& c = GetParam();
    const std::vector<std::string> faults = TypographyFaults(c.text);
    EXPECT_EQ(faults.size(), c.faults) << (faults.empty() ? std::string() : faults.front());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypographyTest,
    ::testing::Values(TypographyCase{"plain", "Lecture seule", 0},
                      TypographyCase{"narrow_spaces", "Raison\u202F: «\u202Fa.txt\u202F»", 0},
                      TypographyCase{"every_mark",
                                     "Quoi\u202F? Non\u202F! Oui\u202F; ici\u202F:", 0},
                      TypographyCase{"no_space_before_a_colon", "Créé le:", 1},
                      TypographyCase{"an_ordinary_space", "Créé le :", 1},
                      TypographyCase{"a_wide_no_break_space", "Créé le\u00A0:", 2},
                      TypographyCase{"a_space_and_a_narrow_one", "Créé le \u202F:", 1},
                      TypographyCase{"no_space_before_a_semicolon", "depuis; il", 1},
                      TypographyCase{"no_space_before_a_question_mark", "le faire?", 1},
                      TypographyCase{"no_space_before_an_exclamation_mark", "Attention!", 1},
                      TypographyCase{"quotes_with_ordinary_spaces", "« a.txt »", 2},
                      TypographyCase{"quotes_without_spaces", "«a.txt»", 2},
                      TypographyCase{"a_plural_in_parentheses", "%1 fichier(s)", 1},
                      TypographyCase{"a_time", "14:30:05", 0},
                      TypographyCase{"an_address", "https://www.gnu.org/licenses/", 0},
                      TypographyCase{"a_colon_at_the_start", ":", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every count of the window is written in digits by one function: its thousands apart by a
// narrow no-break space, whatever the machine's locale.
struct CountCase {
    const char* name;
    std::uint64_t count;
    const char* digits;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountDigitsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountDigitsTest, GroupsTheThousands) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountDigits(c.count), c.digits);
    EXPECT_TRUE(TypographyFaults(CountDigits(c.count)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountDigitsTest,
    ::testing::Values(CountCase{"zero", 0, "0"}, CountCase{"one", 1, "1"},
                      CountCase{"three_digits", 999, "999"},
                      CountCase{"a_thousand", 1000, "1\u202F000"},
                      CountCase{"five_digits", 12345, "12\u202F345"},
                      CountCase{"a_hundred_thousand", 100000, "100\u202F000"},
                      CountCase{"seven_digits", 1234567, "1\u202F234\u202F567"},
                      CountCase{"the_largest", UINT64_MAX,
                                "18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F615"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
