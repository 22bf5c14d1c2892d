/*
 * Creates a folder with a name of its own under the system's temporary path and deletes it
 * recursively at the end. The path is kept as UTF-8 text and turned back into wide characters for
 * the removal.
 */
#include <windows.h>

#include <stdexcept>

#include "system_text.h"
#include "temporary_folder.h"

namespace tavorel::testing {
namespace {

// Attributes cleared first: Windows refuses to remove a read-only file.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Skipping these two keeps the recursion from looping; continue still runs
            // FindNextFileW.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // The attributes are those found before the call above cleared them, so folders are
            // still recognised.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(find, &entry));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
    std::wstring root(base, length);
    // GetTempPathW ends its path with a backslash, and the names below add their own.
    if (root.back() == L'\\') root.pop_back();
    for (unsigned attempt = 0;; ++attempt) {
        const std::wstring candidate =
            root + L"\\tavorel-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
            std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = win32::Wtf8FromWide(candidate);
            break;
        }
        // Only a name already taken is tried again, up to attempt 101; other errors throw at once.
        if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
            throw std::runtime_error("cannot create a temporary folder");
        }
    }
}

TemporaryFolder::~TemporaryFolder() { RemoveTree(win32::WideFromWtf8(path_).value()); }

}  // namespace tavorel::testing
