#include "core/text/shown_characters.h"

#include <vector>

#include "core/text/wtf8.h"

namespace tavorel {
namespace {

// The characters that draw nothing, or that turn the text around them or break it, and have no
// use in a name but to make it look like another (« facture\u202Etxt.exe » drawn « facture
// exe.txt », « pay\u200Bpal.txt » drawn as « paypal.txt »).
bool IsInvisibleControl(char32_t c) {
    return (c >= 0x0080 && c <= 0x009F) ||  // the C1 controls
           c == 0x00AD ||                   // soft hyphen
           c == 0x034F ||                   // combining grapheme joiner
           c == 0x061C ||                   // Arabic letter mark
           c == 0x180E ||                   // Mongolian vowel separator
           (c >= 0x200B && c <= 0x200F) ||  // zero width space, joiners, direction marks
           (c >= 0x2028 && c <= 0x202E) ||  // line and paragraph separators, embeddings
           (c >= 0x2060 && c <= 0x206F) ||  // word joiner, invisible operators, isolates
           c == 0xFEFF ||                   // zero width no-break space (byte order mark)
           (c >= 0xFFF9 && c <= 0xFFFB);    // interlinear annotation
}

// Persian, the Indian scripts and emoji sequences are written with the joiners: past the Latin
// letters and their marks.
bool WritesWithJoiners(char32_t c) { return c >= 0x0370 && !IsInvisibleControl(c); }

// Hebrew, Arabic and the other scripts written from right to left, whose writers put the
// direction marks beside their letters (a number after Hebrew words, a phone's keyboard).
bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF && !IsInvisibleControl(c)) ||  // Hebrew to Arabic Extended
           (c >= 0xFB1D && c <= 0xFDFF) ||  // Hebrew and Arabic presentation forms
           (c >= 0xFE70 && c <= 0xFEFC);
}

}  // namespace

ShownAs HowShown(char32_t c, char32_t before, char32_t after) {
    if (c < 0x20 || c == 0x7F) return ShownAs::Picture;
    if (!IsInvisibleControl(c)) return ShownAs::Itself;
    const bool joiner = c == 0x200C || c == 0x200D;
    if (joiner && WritesWithJoiners(before) && WritesWithJoiners(after)) return ShownAs::Itself;
    // A direction mark beside a right-to-left letter is part of that script's writing; among
    // Latin letters it has no use but to move what is drawn around it.
    const bool mark = c == 0x200E || c == 0x200F || c == 0x061C;
    if (mark && (IsRightToLeftLetter(before) || IsRightToLeftLetter(after))) return ShownAs::Itself;
    return ShownAs::Code;
}

char32_t PictureOf(char32_t control) { return control == 0x7F ? 0x2421 : 0x2400 + control; }

std::string CodeOf(char32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t rest = c; rest != 0 || hex.size() < 4; rest >>= 4) {
        hex.insert(hex.begin(), kDigits[rest & 0xF]);
    }
    return "<U+" + hex + ">";
}

std::string ShownUtf8(std::string_view systemName) {
    // Each character, 0 for a byte that is not text (a surrogate is none either).
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < systemName.size();) {
        char32_t point = 0;
        const std::size_t length = Wtf8SequenceAt(systemName, at, point);
        // One mark a byte, as the window shows them.
        if (length == 0 || (point >= 0xD800 && point <= 0xDFFF)) {
            points.push_back(0);
            ++at;
            continue;
        }
        points.push_back(point);
        at += length;
    }
    std::string shown;
    shown.reserve(systemName.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == 0) {
            AppendWtf8(shown, 0xFFFD);
            continue;
        }
        const char32_t before = i > 0 ? points[i - 1] : 0;
        const char32_t after = i + 1 < points.size() ? points[i + 1] : 0;
        switch (HowShown(c, before, after)) {
            case ShownAs::Itself:
                AppendWtf8(shown, c);
                break;
            case ShownAs::Picture:
                AppendWtf8(shown, PictureOf(c));
                break;
            case ShownAs::Code:
                shown += CodeOf(c);
                break;
        }
    }
    return shown;
}

}  // namespace tavorel
