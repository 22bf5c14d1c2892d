/*
 * Makes real files for the Windows tests and reads their times back through the system's wide
 * calls. Paths are widened from WTF-8 first, and a file that cannot be made or written throws, so
 * a test does not run on without it.
 */
#include "win32_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "system_text.h"
#include "system_time.h"

namespace tavorel::testing {

std::wstring WidePathOf(const TemporaryFolder& folder, const std::wstring& name) {
    return Wide(folder.path()) + L"\\" + name;
}

std::wstring CreateTestFile(const TemporaryFolder& folder, const std::wstring& name) {
    const std::wstring path = WidePathOf(folder, name);
    // CREATE_NEW fails when the name is already taken, so a file left there is reported and not
    // overwritten.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create a test file");
    const char content[] = "Tavorel";
    DWORD written = 0;
    // The closing NUL is left out: seven bytes reach the disk.
    const BOOL wrote = ::WriteFile(file, content, sizeof content - 1, &written, nullptr);
    ::CloseHandle(file);
    if (!wrote) throw std::runtime_error("cannot write a test file");
    return path;
}

std::wstring Wide(const std::string& path) { return win32::WideFromWtf8(path).value(); }
std::string Utf8(const std::wstring& path) { return win32::Wtf8FromWide(path); }

FileTimes TimesOnDisk(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // EXPECT_TRUE records a failure and goes on, so an unread file yields times made from zeroed
    // data.
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    return {win32::FromSystem(data.ftCreationTime), win32::FromSystem(data.ftLastAccessTime),
            win32::FromSystem(data.ftLastWriteTime)};
}

}  // namespace tavorel::testing
