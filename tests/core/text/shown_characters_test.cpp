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
        // Real names of real users, in their scripts, as they are.
        {"an emoji sequence with its presentation selector", "\u2764\uFE0F\u200D\U0001F525.jpg",
         "\u2764\uFE0F\u200D\U0001F525.jpg"},
        {"a family with skin tones", "\U0001F469\U0001F3FD\u200D\U0001F467\U0001F3FB",
         "\U0001F469\U0001F3FD\u200D\U0001F467\U0001F3FB"},
        {"a flag made of tags",
         "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
         "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"},
        {"Arabic with its vowel marks", "\u0643\u064E\u062A\u064E\u0628\u064E.pdf",
         "\u0643\u064E\u062A\u064E\u0628\u064E.pdf"},
        {"Arabic with a right-to-left mark", "\u062A\u0642\u0631\u064A\u0631\u200F 2024.docx",
         "\u062A\u0642\u0631\u064A\u0631\u200F 2024.docx"},
        {"Hebrew with a left-to-right mark before a number", "\u05D3\u05D5\u05D7\u200E 3.pdf",
         "\u05D3\u05D5\u05D7\u200E 3.pdf"},
        {"Arabic letter mark", "\u0645\u0644\u0641\u061C1.txt", "\u0645\u0644\u0641\u061C1.txt"},
        {"a right-to-left mark among Latin letters", "facture\u200F.exe", "facture<U+200F>.exe"},
        {"Japanese written apart, as macOS keeps it", "\u30D5\u3099\u30ED\u30B0.txt",
         "\u30D5\u3099\u30ED\u30B0.txt"},
        {"Hindi with its joiner", "\u0915\u094D\u200D\u0937", "\u0915\u094D\u200D\u0937"},
        {"a byte that is not text", "caf\xe9", "caf\uFFFD"},
        {"a surrogate written in UTF-8, byte by byte", "\xed\xa0\xbd", "\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownUtf8(c.systemName), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace tavorel
