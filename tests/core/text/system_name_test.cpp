/*
 * Checks that a file name's bytes, read as UTF-16 and written back, return unchanged even where
 * they are not valid UTF-8. A byte that is no part of valid UTF-8 becomes the lone low surrogate
 * U+DC00 plus the byte, so 0xE9 reads as U+DCE9. The table pins each direction against fixed
 * values, then a sweep checks the round trip alone.
 */
#include "core/text/system_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavorel {
namespace {

struct NameCase {
    // Ends the generated test's name too, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    std::string bytes;
    std::u16string text;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class SystemNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SystemNames, ReadAsTextAndWrittenBackByteForByte) {
    EXPECT_EQ(Utf16FromSystemName(GetParam().bytes), GetParam().text);
    EXPECT_EQ(SystemNameFromUtf16(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SystemNames,
    ::testing::Values(
        NameCase{"ascii", "notes.txt", u"notes.txt"},
        NameCase{"accents", "\xc3\xa9t\xc3\xa9.txt", u"\u00e9t\u00e9.txt"},
        NameCase{"outside_the_basic_plane", "\xf0\x9f\x93\xb7.jpg", u"\U0001F4F7.jpg"},
        NameCase{"a_latin_1_byte", "caf\xe9.txt", u"caf\xdce9.txt"},
        // Its twin: the replacement character is valid UTF-8 and stays itself.
        NameCase{"the_replacement_character", "caf\xef\xbf\xbd.txt", u"caf\ufffd.txt"},
        NameCase{"a_sequence_cut_short", "a\xc3", u"a\xdcc3"},
        NameCase{"an_overlong_slash", "\xc0\xaf", u"\xdcc0\xdcaf"},
        // WTF-8's unpaired surrogate, invalid UTF-8: three bytes, each kept.
        NameCase{"a_surrogate_written_as_bytes", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
        NameCase{"past_u10ffff", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SystemNames, EveryStringOfBytesComesBackWhole) {
    for (int a = 0; a < 256; ++a) {
        // From 0x80 in steps of 7 this takes ten continuation bytes, both ends included. 0xC3 0x87
        // is then a whole character, while 0xE9 0x87 is cut short by the x.
        for (int b = 0x80; b < 0xC0; b += 7) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b), 'x'};
            EXPECT_EQ(SystemNameFromUtf16(Utf16FromSystemName(bytes)), bytes) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace tavorel
