// A name as it is shown in the terminal, by the same rules as in the window: each character of
// text as it is, each byte that is not text as « � », each control character as its picture,
// each one that draws nothing or turns the text around as its code.

#include "core/text/shown_characters.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

TEST(ShownUtf8, ShowsEveryCharacterOfANameAndHidesNone) {
    const struct {
        const char* name;
        std::string systemName;
        std::string shown;
    } cases[] = {
        {"plain", "notes.txt", "notes.txt"},
        {"accents", "Été à Zoë.txt", "Été à Zoë.txt"},
        {"a newline and a tab", "a\n\tb", "a\u240A\u2409b"},
        {"delete", "a\x7f", "a\u2421"},
        {"a terminal's escape", "\x1b[2J", "\u241B[2J"},
        {"a C1 control", "a\u0085b", "a<U+0085>b"},
        {"a right-to-left override", "facture\u202Etxt.exe", "facture<U+202E>txt.exe"},
        {"a byte order mark", "\uFEFFb.txt", "<U+FEFF>b.txt"},
        {"a joiner between Latin letters", "pay\u200Dpal", "pay<U+200D>pal"},
        {"Persian with its non-joiner", "\u0645\u06CC\u200C\u062E", "\u0645\u06CC\u200C\u062E"},
        {"an emoji sequence", "\U0001F469\u200D\U0001F4BB", "\U0001F469\u200D\U0001F4BB"},
        {"a byte that is not text", "caf\xe9", "caf\uFFFD"},
        {"a surrogate written in UTF-8, byte by byte", "\xed\xa0\xbd", "\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownUtf8(c.systemName), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace tavorel
