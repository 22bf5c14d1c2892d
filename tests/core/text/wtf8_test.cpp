/*
 * Pins the conversion between UTF-16 and WTF-8, which is UTF-8 that can also carry a lone
 * surrogate, as three bytes. One table holds pairs of forms that must convert into each other
 * exactly, and a second holds bytes that must give no text at all. Together they keep one spelling
 * for each text.
 */
#include "core/text/wtf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavorel {
namespace {

struct RoundTrip {
    const char* what;
    std::u16string utf16;
    std::string wtf8;
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.what; }

class Wtf8RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Wtf8RoundTrip, EachFormGivesTheOther) {
    EXPECT_EQ(Wtf8FromUtf16(GetParam().utf16), GetParam().wtf8);
    const auto back = Utf16FromWtf8(GetParam().wtf8);
    // Stops here on an empty result, as the next line dereferences it.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, GetParam().utf16);
}

// A high surrogate followed by a low one is joined first: D83D DE00 is 0x10000 + 0x3D * 0x400 +
// 0x200 = U+1F600, four bytes. In any other order or number, each surrogate keeps its own three
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, Wtf8RoundTrip,
    ::testing::Values(RoundTrip{"Empty", u"", ""}, RoundTrip{"Ascii", u"a b.txt", "a b.txt"},
                      RoundTrip{"TwoBytes", u"caf\u00e9.txt", "caf\xc3\xa9.txt"},
                      RoundTrip{"ThreeBytes", u"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
                      RoundTrip{"ReplacementCharacterIsItself", u"caf\ufffd", "caf\xef\xbf\xbd"},
                      RoundTrip{"PairAsFourBytes", u"\xd83d\xde00", "\xf0\x9f\x98\x80"},
                      RoundTrip{"LastPlane", u"\xdbff\xdfff", "\xf4\x8f\xbf\xbf"},
                      RoundTrip{"LoneHighSurrogate", u"a\xd800z", "a\xed\xa0\x80z"},
                      RoundTrip{"LoneLowSurrogate", u"a\xdc00", "a\xed\xb0\x80"},
                      RoundTrip{"HighSurrogateAtTheEnd", u"x\xdbff", "x\xed\xaf\xbf"},
                      RoundTrip{"LowThenHighIsNoPair", u"\xdc00\xd800", "\xed\xb0\x80\xed\xa0\x80"},
                      RoundTrip{"TwoHighSurrogates", u"\xd800\xd800", "\xed\xa0\x80\xed\xa0\x80"}),
    [](const auto& info) { return std::string(info.param.what); });

struct Broken {
    const char* what;
    std::string bytes;
};

void PrintTo(const Broken& c, std::ostream* out) { *out << c.what; }

class Wtf8Refused : public ::testing::TestWithParam<Broken> {};

TEST_P(Wtf8Refused, NamesNoFile) { EXPECT_FALSE(Utf16FromWtf8(GetParam().bytes)); }

// ED A0 BD ED B8 80 spells D83D and DE00 apart. Joined in UTF-16 they would be written back as F0
// 9F 98 80, other bytes than were read, so the split form is refused. Overlong forms such as C0 AF
// for a slash fail likewise.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Wtf8Refused,
    ::testing::Values(Broken{"Latin1", "caf\xe9.txt"}, Broken{"StrayContinuation", "a\x80"},
                      Broken{"InvalidLead", "\xff"}, Broken{"OverlongTwoBytes", "\xc0\xaf"},
                      Broken{"OverlongThreeBytes", "\xe0\x80\xaf"},
                      Broken{"OverlongFourBytes", "\xf0\x80\x80\xaf"},
                      Broken{"PastTheLastPlane", "\xf4\x90\x80\x80"},
                      Broken{"CutShort", "\xe6\x97"}, Broken{"ContinuationMissing", "\xc3z"},
                      Broken{"PairAsTwoThreeByteForms", "\xed\xa0\xbd\xed\xb8\x80"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tavorel
