#include "core/text/system_name.h"

#include "core/text/wtf8.h"

namespace tavorel {

std::u16string Utf16FromSystemName(std::string_view name) {
    std::u16string text;
    text.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        char32_t point = 0;
        const std::size_t length = Wtf8SequenceAt(name, at, point);
        // A surrogate is no character of UTF-8: its bytes are kept one by one.
        if (length == 0 || (point >= 0xD800 && point <= 0xDFFF)) {
            text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(name[at]));
            ++at;
            continue;
        }
        AppendUtf16(text, point);
        at += length;
    }
    return text;
}

std::string SystemNameFromUtf16(std::u16string_view text) {
    std::string name;
    name.reserve(text.size());
    std::size_t start = 0;
    // Runs of text are written as WTF-8 writes them (an unpaired surrogate that stands for no
    // byte included); each escaped byte is written as itself.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        // The low half of a surrogate pair may fall among the escapes: it stays with its pair.
        const bool pairs = at > start && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
        if (at < text.size() && (!IsEscapedByte(text[at]) || pairs)) continue;
        name += Wtf8FromUtf16(text.substr(start, at - start));
        if (at < text.size()) name += static_cast<char>(text[at] - 0xDC00);
        start = at + 1;
    }
    return name;
}

}  // namespace tavorel
