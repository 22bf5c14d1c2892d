#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "program_arguments.h"
#include "system_text.h"

namespace tavorel {
namespace {

std::wstring Wide(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    (void)MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                              size);
    return wide;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char*[]) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    // As WTF-8, as the file system takes names: a name with an unpaired surrogate, which UTF-8
    // cannot spell, still reaches its file.
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        utf8.push_back(win32::Wtf8FromWide(arguments[i]));
    }
    LocalFree(arguments);
    return utf8;
}

void WriteToTerminal(const std::string& text, bool error) {
    HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        // Started from a console, a window-subsystem program has no standard handles of its
        // own: it writes to that console.
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
        if (handle == INVALID_HANDLE_VALUE) return;
    }
    DWORD mode = 0;
    DWORD written = 0;
    // Succeeds only on a console handle, which tells a console from a redirected file or pipe.
    if (GetConsoleMode(handle, &mode)) {
        // A console takes the wide text; its code page may not be UTF-8.
        const std::wstring wide = Wide(text);
        (void)WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                            nullptr);
    } else {
        (void)WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace tavorel
