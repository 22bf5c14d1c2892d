/*
 * Turns a file name in bytes into UTF-16 and back without losing bytes that are not valid UTF-8.
 * Going in, each sequence is checked first; a byte that belongs to none becomes a lone low
 * surrogate, 0xDC00 plus the byte. Going back, such units become their byte again and the rest is
 * encoded as UTF-8.
 */
#include "system_name.h"

#include <cstdint>

namespace tavorel {
namespace {

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when the bytes there are
// no such sequence (an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t ValidSequence(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop reads on, so a sequence cut short at the end of the text is never
    // read past it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // `smallest` refuses overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes
    // start at. On a 0 return `code` may hold a partial value, so only the length tells whether it
    // counts.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string Utf16FromSystemName(std::string_view name) {
    std::u16string text;
    text.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = ValidSequence(name, at, code);
        if (length == 0) {
            // A lone E9 becomes 0xDCE9. ASCII bytes are valid by themselves, so only 0x80 to 0xFF
            // come here. Just one byte is passed over, as a valid sequence may start at the next.
            text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(name[at]));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        at += length;
    }
    return text;
}

std::string SystemNameFromUtf16(std::u16string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (IsEscapedByte(c)) {
            name += static_cast<char>(c - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                   text[at + 1] <= 0xDFFF) {
            AppendUtf8(name, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // Passes over the low half, which the next turn could otherwise take for an escaped
            // byte.
            ++at;
        } else {
            // An unpaired surrogate that stands for no byte is kept as WTF-8 writes it.
            AppendUtf8(name, c);
        }
    }
    return name;
}

}  // namespace tavorel
