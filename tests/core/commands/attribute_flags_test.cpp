/*
 * Checks both directions of the conversion between an attribute number and the read-only and
 * hidden flags. The table feeds AttributeFlagsFromValue numbers that must read and numbers that
 * must give no value, and two plain tests check the numbers written and that each choice survives
 * a round trip. The four flag constants serve both sides.
 */
#include "core/commands/attribute_flags.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavorel {
namespace {

struct ReadCase {
    const char* name;
    int value;
    std::optional<AttributeFlags> flags;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class AttributesRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AttributesRead, MatchExactValuesOnly) {
    EXPECT_EQ(AttributeFlagsFromValue(GetParam().value), GetParam().flags);
}

// The first member is read-only, the second hidden, the order in which the round trip builds its
// choice.
constexpr AttributeFlags kNeither{false, false};
constexpr AttributeFlags kReadOnly{true, false};
constexpr AttributeFlags kHidden{false, true};
constexpr AttributeFlags kBoth{true, true};

// Only 1, 2 and 32 may be set: 35 is 32 + 2 + 1 and reads as both flags, while 36 is 32 + 4 and
// gives no value. 65537 is 65536 + 1, so a value cut to 16 bits would wrongly read as read-only.
INSTANTIATE_TEST_SUITE_P(
    Values, AttributesRead,
    ::testing::Values(
        ReadCase{"none", 0, kNeither}, ReadCase{"archive", 32, kNeither},
        ReadCase{"read_only", 1, kReadOnly}, ReadCase{"read_only_archive", 33, kReadOnly},
        ReadCase{"hidden", 2, kHidden}, ReadCase{"hidden_archive", 34, kHidden},
        ReadCase{"both", 3, kBoth}, ReadCase{"both_archive", 35, kBoth},
        ReadCase{"system", 4, std::nullopt}, ReadCase{"system_archive", 36, std::nullopt},
        ReadCase{"bit_128", 128, std::nullopt}, ReadCase{"archive_and_128", 160, std::nullopt},
        ReadCase{"archive_and_directory", 48, std::nullopt}, ReadCase{"negative", -1, std::nullopt},
        ReadCase{"past_16_bits_low_bits_1", 65537, std::nullopt},
        ReadCase{"past_16_bits_low_bits_32", 0x10020, std::nullopt},
        ReadCase{"high_bit_of_16", 0x8000, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// None of the four results carries the 32 that reading lets through.
TEST(AttributesWritten, GiveZeroToThree) {
    EXPECT_EQ(AttributeValueFromFlags(kNeither), 0u);
    EXPECT_EQ(AttributeValueFromFlags(kReadOnly), 1u);
    EXPECT_EQ(AttributeValueFromFlags(kHidden), 2u);
    EXPECT_EQ(AttributeValueFromFlags(kBoth), 3u);
}

TEST(AttributesWritten, ReadBackAsChosen) {
    for (const bool readOnly : {false, true}) {
        for (const bool hidden : {false, true}) {
            const AttributeFlags chosen{readOnly, hidden};
            EXPECT_EQ(AttributeFlagsFromValue(static_cast<int>(AttributeValueFromFlags(chosen))),
                      chosen);
        }
    }
}

}  // namespace
}  // namespace tavorel
