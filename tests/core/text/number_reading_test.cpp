#include "core/text/number_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace tavorel {
namespace {

struct WholeCase {
    const char* name;
    std::string text;
    std::optional<long long> value;
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumber, ReadsDigitsWithSignAndBlanksOnly) {
    EXPECT_EQ(ReadWholeNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    ::testing::Values(
        WholeCase{"plain", "9", 9}, WholeCase{"leading_zero", "09", 9},
        WholeCase{"blank_before", " 9", 9}, WholeCase{"blanks_around", "  42 ", 42},
        WholeCase{"tab_before", "\t7", 7}, WholeCase{"negative", "-1", -1},
        WholeCase{"positive_sign", "+5", 5}, WholeCase{"zero", "0", 0},
        WholeCase{"digit_then_colon", "9:", std::nullopt}, WholeCase{"empty", "", std::nullopt},
        WholeCase{"blanks_only", "   ", std::nullopt}, WholeCase{"sign_only", "-", std::nullopt},
        WholeCase{"letters", "ab", std::nullopt},
        WholeCase{"digits_then_letter", "12a", std::nullopt},
        WholeCase{"inner_blank", "1 2", std::nullopt}, WholeCase{"two_signs", "--1", std::nullopt},
        WholeCase{"decimal_point", "1.5", std::nullopt},
        WholeCase{"largest", "9223372036854775807", std::numeric_limits<long long>::max()},
        WholeCase{"smallest", "-9223372036854775808", std::numeric_limits<long long>::min()},
        WholeCase{"overflow", "9223372036854775808", std::nullopt},
        WholeCase{"overflow_negative", "-9223372036854775809", std::nullopt},
        WholeCase{"far_overflow", "99999999999999999999999", std::nullopt},
        WholeCase{"arabic_indic_digit", "\xD9\xA3", std::nullopt},
        WholeCase{"fullwidth_digit", "\xEF\xBC\x93", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeadingCase {
    const char* name;
    std::string text;
    long long value;
};
void PrintTo(const LeadingCase& c, std::ostream* os) { *os << c.name; }

class LeadingNumber : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(ReadLeadingNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    ::testing::Values(LeadingCase{"digits_then_letters", "12abc", 12},
                      LeadingCase{"no_number", "abc", 0}, LeadingCase{"empty", "", 0},
                      LeadingCase{"blanks_first", "  35 files", 35},
                      LeadingCase{"a_file_count_past_16_bits", "40000", 40000},
                      LeadingCase{"a_file_count_past_32_bits", "5000000000", 5'000'000'000},
                      LeadingCase{"negative", "-3x", -3}, LeadingCase{"sign_only", "-", 0},
                      LeadingCase{"saturates_high", "99999999999999999999",
                                  std::numeric_limits<long long>::max()},
                      LeadingCase{"saturates_low", "-99999999999999999999",
                                  std::numeric_limits<long long>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
