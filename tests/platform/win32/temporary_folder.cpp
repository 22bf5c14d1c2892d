/*
 * Gives the Win32 tests a folder on the real disk that lasts as long as its TemporaryFolder
 * object, along with helpers to fill it and convert its paths. The constructor claims a new name
 * under the user's temporary path, and the destructor deletes the whole tree. Setup failures
 * throw, so a test cannot go on with half its files, while removal ignores errors.
 */
#include "temporary_folder.h"

#include <windows.h>

#include <stdexcept>

#include "system_text.h"

namespace tavorel::win32_test {
namespace {

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Skipping these two entries is what ends the recursion: "." is the folder itself and
            // ".." its parent.
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            // Attributes are reset first because DeleteFileW refuses a read-only file, which some
            // tests leave behind.
            const std::wstring path = folder + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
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
    // The length excludes the terminator on success; a larger value than fits means the buffer was
    // too small.
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
    std::wstring root(base, length);
    if (root.back() == L'\\') root.pop_back();
    for (unsigned attempt = 0;; ++attempt) {
        const std::wstring candidate =
            root + L"\\tavorel-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
            std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            widePath_ = candidate;
            break;
        }
        // Only a name collision is worth another attempt; any other error throws at once. Attempts
        // 0 to 101 are made before giving up.
        if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
            throw std::runtime_error("cannot create a temporary folder");
        }
    }
    path_ = Utf8(widePath_);
}

TemporaryFolder::~TemporaryFolder() { RemoveTree(widePath_); }

std::wstring CreateTestFile(const TemporaryFolder& folder, const std::wstring& name) {
    const std::wstring path = folder.WidePathOf(name);
    // CREATE_NEW fails if the name exists, so creating the same file twice in one folder throws.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create a test file");
    const char content[] = "Tavorel";
    DWORD written = 0;
    const BOOL wrote = ::WriteFile(file, content, sizeof content - 1, &written, nullptr);
    ::CloseHandle(file);
    // Checked after CloseHandle, so throwing leaves no open handle to block the folder's removal.
    if (!wrote) throw std::runtime_error("cannot write a test file");
    return path;
}

bool RunningUnderWine() {
    // Wine's ntdll exports wine_get_version; the one in Windows does not.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::wstring Wide(const std::string& utf8) { return win32::WideFromUtf8(utf8).value(); }
std::string Utf8(const std::wstring& wide) { return win32::Utf8FromWide(wide); }

}  // namespace tavorel::win32_test
