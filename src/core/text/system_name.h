#pragma once

// The system's names (the bytes of a Linux name, the WTF-8 of a Windows one) as UTF-16 text and
// back, without loss, so that a name in another encoding than UTF-8 can travel through the
// window's text types and still reach its own file. Valid UTF-8 reads as its characters; every
// other byte b (always 0x80 or more) reads as the lone surrogate U+DC00 + b, which no valid
// UTF-8 gives, and is written back as that byte. A Windows name's unpaired surrogate, three bytes
// of WTF-8, travels as three such bytes.

#include <string>
#include <string_view>

namespace tavorel {

[[nodiscard]] std::u16string Utf16FromSystemName(std::string_view name);
[[nodiscard]] std::string SystemNameFromUtf16(std::u16string_view text);

// Whether the character stands for a byte that is not text.
[[nodiscard]] constexpr bool IsEscapedByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace tavorel
