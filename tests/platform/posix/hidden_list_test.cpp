#include "hidden_list.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavorel {
namespace {

struct ListCase {
    const char* what;
    const char* content;
    const char* name;
    bool has;
    const char* with;
    const char* without;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

class HiddenListContentTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(HiddenListContentTest, FindsAddsAndRemovesExactLines) {
    const ListCase& c = GetParam();
    EXPECT_EQ(HiddenListHas(c.content, c.name), c.has);
    EXPECT_EQ(HiddenListWith(c.content, c.name), c.with);
    EXPECT_EQ(HiddenListWithout(c.content, c.name), c.without);
}

INSTANTIATE_TEST_SUITE_P(
    ListContents, HiddenListContentTest,
    ::testing::Values(ListCase{"Empty", "", "a", false, "a\n", ""},
                      ListCase{"OnlyLineNoLineFeed", "a", "a", true, "a\na\n", ""},
                      ListCase{"MiddleLine", "x\na\ny\n", "a", true, "x\na\ny\na\n", "x\ny\n"},
                      ListCase{"EveryOccurrence", "a\nx\na\n", "a", true, "a\nx\na\na\n", "x\n"},
                      ListCase{"NoTrimming", " a\na \na\r\n", "a", false, " a\na \na\r\na\n",
                               " a\na \na\r\n"},
                      ListCase{"EmptyLinesKept", "\n\na\n\n", "a", true, "\n\na\n\na\n", "\n\n\n"},
                      ListCase{"NoPatterns", "*\na?\n", "ab", false, "*\na?\nab\n", "*\na?\n"},
                      ListCase{"Unicode", "été\n", "été", true, "été\nété\n", ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.what; });

}  // namespace
}  // namespace tavorel
