#include "system_text.h"

#include <windows.h>

#include <climits>

#include "core/text/wtf8.h"

namespace tavorel::win32 {

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    // The system call rejects a length of 0, so without this line an empty text would be reported
    // as invalid.
    if (text.empty()) return std::wstring{};
    if (text.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(text.size());
    // An explicit length keeps the terminating zero out of the count: the two bytes of "é" need 1
    // unit.
    const int needed =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (needed <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                              needed) != needed) {
        return std::nullopt;
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), needed,
                                              nullptr, nullptr);
    utf8.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return utf8;
}

// wchar_t is the system's UTF-16 code unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::optional<std::wstring> WideFromWtf8(std::string_view path) {
    const auto units = Utf16FromWtf8(path);
    if (!units) return std::nullopt;
    return std::wstring(units->begin(), units->end());
}

std::string Wtf8FromWide(std::wstring_view path) {
    const std::u16string units(path.begin(), path.end());
    return Wtf8FromUtf16(units);
}

}  // namespace tavorel::win32
