#pragma once

// File names between Windows and the rest of the program. Windows names are UTF-16 that may
// hold an unpaired surrogate; WTF-8 writes them as UTF-8 does and an unpaired surrogate as the
// three bytes its code point would take, so that every name the system gives reaches the same
// file when handed back. Standard C++ only: the rules are tested on every system.

#include <optional>
#include <string>
#include <string_view>

namespace tavorel {

[[nodiscard]] std::string Wtf8FromUtf16(std::u16string_view text);
// Fails on bytes that are not WTF-8: invalid UTF-8, an overlong or out-of-range form, or a
// surrogate pair written as two three-byte sequences (its one four-byte form is the name).
[[nodiscard]] std::optional<std::u16string> Utf16FromWtf8(std::string_view text);

}  // namespace tavorel
