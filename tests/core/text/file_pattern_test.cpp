#include "core/text/file_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace tavorel {
namespace {

struct PatternCase {
    const char* name;
    std::string pattern;
    std::string fileName;
    bool matches;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class NamePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NamePattern, MatchesAsTheFileListDoes) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(MatchesPattern(c.pattern, c.fileName), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NamePattern,
    ::testing::Values(
        PatternCase{"all_with_extension", "*.*", "notes.txt", true},
        PatternCase{"all_without_dot", "*.*", "Makefile", true},
        PatternCase{"all_dot_file", "*.*", ".hidden", true},
        PatternCase{"all_two_dots", "*.*", "a.tar.gz", true},
        PatternCase{"all_accented", "*.*", "r\xC3\xA9sum\xC3\xA9", true},
        PatternCase{"star", "*", "anything", true},
        PatternCase{"extension", "*.txt", "notes.txt", true},
        PatternCase{"extension_other_case", "*.TXT", "notes.txt", true},
        PatternCase{"extension_mismatch", "*.txt", "notes.doc", false},
        PatternCase{"extension_needs_its_dot", "*.txt", "notestxt", false},
        PatternCase{"question_one_character", "?.c", "a.c", true},
        PatternCase{"question_not_zero", "?.c", ".c", false},
        PatternCase{"question_takes_an_accented_letter", "r?sum?", "r\xC3\xA9sum\xC3\xA9", true},
        PatternCase{"name_with_extension_wildcard", "readme.*", "README", true},
        PatternCase{"name_with_extension_wildcard_and_one", "readme.*", "readme.md", true},
        PatternCase{"name_with_extension_wildcard_other", "readme.*", "readmes", false},
        PatternCase{"star_in_the_middle", "a*z", "abcz", true},
        PatternCase{"star_needs_the_end", "a*z", "abcza", false},
        PatternCase{"backtracking", "*ab*ab", "xabyabab", true},
        PatternCase{"exact", "file.txt", "FILE.TXT", true},
        PatternCase{"empty_pattern", "", "a", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
