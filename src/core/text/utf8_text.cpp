/*
 * Counts and cuts UTF-8 text by its character starts, the bytes not of the form 10xxxxxx, without
 * decoding or validating it. The cuts are views into the caller's text and must not outlive it.
 */
#include "core/text/utf8_text.h"

namespace tavorel {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    // Stray bytes that continue nothing belong to the first character, not before it.
    if (count == 0) return text.substr(0, 0);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            // The cut waits for the start of the next character, so the continuation bytes of the
            // last one kept stay with it.
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
    if (count == 0) return text.substr(text.size());
    std::size_t seen = 0;
    for (std::size_t i = text.size(); i > 0; --i) {
        if (!IsContinuationByte(text[i - 1])) {
            // Backwards, a character's start byte comes last, so cutting there keeps it whole: the
            // last character of "aé" (61 C3 A9) starts at index 1.
            if (++seen == count) return text.substr(i - 1);
        }
    }
    return text;
}

}  // namespace tavorel
