/*
 * Rewrites UTF-8 text into a plainer form, decoding one character at a time and letting a callback
 * append what stands for it. Both public passes share the loop in Rewritten and differ only in
 * that callback. TextForReading chains them, marks first, so the digit pass works on text already
 * rid of directional marks and wide blanks.
 */
#include "core/text/reading_text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavorel {
namespace {

// The zero of each run of ten decimal digits that a locale may write dates in.
constexpr std::array<char32_t, 38> kZeros{
    0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,  0x0AE6,  0x0B66,  0x0BE6, 0x0C66,
    0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20,  0x1040,  0x1090,  0x17E0, 0x1810,
    0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0,  0x1C40,  0x1C50,  0xA620, 0xA8D0,
    0xA900, 0xA9D0, 0xAA50, 0xABF0, 0xFF10, 0x11066, 0x11136, 0x1E950,
};

// The distance from the run's zero is the digit: U+0665 lies 5 past U+0660 and gives '5'. ASCII
// digits are not in the table, so they give no value and the caller copies them as they are.
std::optional<char> AsciiDigit(char32_t c) {
    for (const char32_t zero : kZeros) {
        if (c >= zero && c < zero + 10) return static_cast<char>('0' + (c - zero));
    }
    return std::nullopt;
}

bool IsDirectionalMark(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool IsWideBlank(char32_t c) { return c == 0x00A0 || c == 0x202F || c == 0x2009; }

// The character at `at` and its length in bytes; a broken sequence counts as one byte.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) return {lead, 1};
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For
    // D9 A2, 0xD9 leaves 0x19, and 0x19 << 6 | 0x22 is U+0662, the Arabic digit two.
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

bool IsAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// The text with each character passed through `change`, which appends what stands for it.
template <typename Change>
std::string Rewritten(std::string_view text, Change change) {
    // A shortcut that holds only while no callback changes ASCII: the marks, blanks and digits
    // they replace all lie past 0x7F. A callback that altered an ASCII character would be skipped
    // here for pure ASCII text.
    if (IsAscii(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = Decode(text, at);
        change(out, c, text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace

std::string WithoutMarks(std::string_view text) {
    return Rewritten(text, [](std::string& out, char32_t c, std::string_view bytes) {
        if (IsWideBlank(c)) {
            out.push_back(' ');
        } else if (!IsDirectionalMark(c)) {
            out.append(bytes);
        }
    });
}

std::string WithAsciiDigits(std::string_view text) {
    return Rewritten(text, [](std::string& out, char32_t c, std::string_view bytes) {
        if (const auto digit = AsciiDigit(c)) {
            out.push_back(*digit);
        } else {
            out.append(bytes);
        }
    });
}

std::string TextForReading(std::string_view text) { return WithAsciiDigits(WithoutMarks(text)); }

}  // namespace tavorel
