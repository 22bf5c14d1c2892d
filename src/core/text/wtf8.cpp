/*
 * Converts names between UTF-16 and WTF-8 one code point at a time. Wtf8FromUtf16 joins surrogate
 * pairs before AppendWtf8 encodes them; Utf16FromWtf8 checks each sequence with Wtf8SequenceAt and
 * has AppendUtf16 split the large code points again. Lone surrogates pass both ways, and text that
 * Utf16FromWtf8 accepts converts back to the same bytes.
 */
#include "core/text/wtf8.h"

#include <cstdint>

namespace tavorel {
namespace {

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void AppendWtf8(std::string& out, char32_t point) {
    const auto byte = [&](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        byte(0xC0 | (point >> 6));
        byte(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        byte(0xE0 | (point >> 12));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    } else {
        byte(0xF0 | (point >> 18));
        byte(0x80 | ((point >> 12) & 0x3F));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t point) {
    if (point >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600: its high ten bits, 0x3D, give D83D and its low ten,
        // 0x200, give DE00.
        out.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(point));
    }
}

// `at` must lie inside the text, since the lead byte is read unchecked. `point` may hold a partial
// value when the result is 0, so test the length first.
std::size_t Wtf8SequenceAt(std::string_view text, std::size_t at, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // C0 and C1 could only begin overlong forms and F5 upwards only code points past U+10FFFF, so
    // they fall through to 0, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800. The upper bound stops F4 90 80 80, which is 0x110000. Surrogates are let through on
    // purpose, and callers that want none must test for them.
    if (point < least || point > 0x10FFFF) return 0;
    return length;
}

std::string Wtf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The inverse of AppendUtf16's split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            AppendWtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            AppendWtf8(out, unit);  // an unpaired surrogate as its own three bytes
        }
    }
    return out;
}

std::optional<std::u16string> Utf16FromWtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    bool lastWasHighSurrogate = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t point = 0;
        const std::size_t length = Wtf8SequenceAt(text, i, point);
        if (length == 0) return std::nullopt;
        // ED A0 BD ED B8 80 would otherwise give the same UTF-16 as F0 9F 98 80, two spellings of
        // one name.
        if (IsLowSurrogate(point) && lastWasHighSurrogate) return std::nullopt;
        lastWasHighSurrogate = IsHighSurrogate(point);
        AppendUtf16(out, point);
        i += length;
    }
    return out;
}

}  // namespace tavorel
