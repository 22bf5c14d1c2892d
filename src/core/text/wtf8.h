#pragma once

// File names between Windows and the rest of the program. Windows names are UTF-16 that may
// hold an unpaired surrogate; WTF-8 writes them as UTF-8 does and an unpaired surrogate as the
// three bytes its code point would take, so that every name the system gives reaches the same
// file when handed back. Standard C++ only: the rules are tested on every system.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavorel {

[[nodiscard]] std::string Wtf8FromUtf16(std::u16string_view text);
// Fails on bytes that are not WTF-8: invalid UTF-8, an overlong or out-of-range form, or a
// surrogate pair written as two three-byte sequences (its one four-byte form is the name).
[[nodiscard]] std::optional<std::u16string> Utf16FromWtf8(std::string_view text);

// The pieces both directions are made of, for the other codecs of names (system_name.h).
// The length of the WTF-8 sequence that starts at `at` and its code point (a surrogate
// included), or 0 where the bytes there are none (overlong, past U+10FFFF, cut short).
[[nodiscard]] std::size_t Wtf8SequenceAt(std::string_view text, std::size_t at, char32_t& point);
// The code point's bytes, a surrogate's as its own three.
void AppendWtf8(std::string& out, char32_t point);
// A code point as UTF-16: one unit, or a surrogate pair past U+FFFF.
void AppendUtf16(std::u16string& out, char32_t point);

}  // namespace tavorel
