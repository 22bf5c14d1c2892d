#include "core/text/french_typography.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

struct TypographyCase {
    const char* name;
    const char* text;
    std::size_t faults;
};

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

}  // namespace
}  // namespace tavorel
