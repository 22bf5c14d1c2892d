#pragma once

// UTF-8, the texts of the rest of the program, to and from UTF-16, the texts of the wide system
// calls. The ANSI code page is never used: it cannot hold every file name.

#include <optional>
#include <string>
#include <string_view>

namespace tavorel::win32 {

// Fails on text that is not valid UTF-8.
[[nodiscard]] std::optional<std::wstring> WideFromUtf8(std::string_view text);
// Unpaired surrogates, which file names may hold, become U+FFFD: for texts, never for paths.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);

// Paths and file names, as WTF-8 (wtf8.h): every name the system gives comes back whole.
// Fails on bytes that are not WTF-8.
[[nodiscard]] std::optional<std::wstring> WideFromWtf8(std::string_view path);
[[nodiscard]] std::string Wtf8FromWide(std::wstring_view path);

}  // namespace tavorel::win32
