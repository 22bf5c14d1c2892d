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
    const char* hidden;  // the list once the name is to be hidden
    const char* shown;   // and once it is to be shown
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

class HiddenListContentTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(HiddenListContentTest, FindsAddsAndRemovesExactLines) {
    const ListCase& c = GetParam();
    EXPECT_EQ(HiddenListHas(c.content, c.name), c.has);
    EXPECT_EQ(HiddenListMerged(c.content, {{c.name, true}}), c.hidden);
    EXPECT_EQ(HiddenListMerged(c.content, {{c.name, false}}), c.shown);
}

// Hiding a name, then showing it again, gives back the list byte for byte.
TEST_P(HiddenListContentTest, HidingThenShowingGivesTheListBack) {
    const ListCase& c = GetParam();
    if (c.has) return;
    EXPECT_EQ(HiddenListMerged(HiddenListMerged(c.content, {{c.name, true}}), {{c.name, false}}),
              c.content);
}

INSTANTIATE_TEST_SUITE_P(
    ListContents, HiddenListContentTest,
    ::testing::Values(ListCase{"Empty", "", "a", false, "a\n", ""},
                      ListCase{"OnlyLineNoLineFeed", "a", "a", true, "a", ""},
                      ListCase{"OtherLineNoLineFeed", "x", "a", false, "x\na", "x"},
                      ListCase{"LastLineNoLineFeed", "x\na", "a", true, "x\na", "x"},
                      ListCase{"MiddleLine", "x\na\ny\n", "a", true, "x\na\ny\n", "x\ny\n"},
                      ListCase{"AddedAtTheEnd", "x\ny\n", "a", false, "x\ny\na\n", "x\ny\n"},
                      ListCase{"EveryOccurrence", "a\nx\na\n", "a", true, "a\nx\na\n", "x\n"},
                      ListCase{"NoTrimming", " a\na \na\r\n", "a", false, " a\na \na\r\na\n",
                               " a\na \na\r\n"},
                      ListCase{"EmptyLinesKept", "\n\na\n\n", "a", true, "\n\na\n\n", "\n\n\n"},
                      ListCase{"OnlyAnEmptyLine", "\n", "a", false, "\na\n", "\n"},
                      ListCase{"NoPatterns", "*\na?\n", "ab", false, "*\na?\nab\n", "*\na?\n"},
                      ListCase{"Unicode", "été\n", "été", true, "été\n", ""},
                      ListCase{"NotUtf8", "caf\xE9\n", "caf\xE9", true, "caf\xE9\n", ""}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.what; });

// A writing merges every change of the pass at once: lines of other names stay where they are.
TEST(HiddenListMergeTest, ChangesManyNamesAndKeepsTheOthersLines) {
    EXPECT_EQ(HiddenListMerged("x\na\nother\nb\n",
                               {{"a", false}, {"c", true}, {"b", false}, {"d", true}, {"x", true}}),
              "x\nother\nc\nd\n");
}

}  // namespace
}  // namespace tavorel
