/*
 * Makes the history's folder under LOCALAPPDATA and returns the file's path, or an empty string
 * where that variable is unset or empty.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sqlite_history.h"
#include "system_text.h"

namespace tavorel {

std::string UserHistoryPath() {
    namespace fs = std::filesystem;
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || local[0] == L'\0') return {};
    const fs::path folder = fs::path(local) / L"Tavorel";
    std::error_code error;
    // The error is not looked at: the path is returned even where the folder could not be made.
    fs::create_directories(folder, error);
    return win32::Wtf8FromWide((folder / L"historique.sqlite").wstring());
}

}  // namespace tavorel
