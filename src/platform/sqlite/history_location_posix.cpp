#include <cstdlib>
#include <filesystem>
#include <string>

#include "sqlite_history.h"

namespace tavorel {

std::string UserHistoryPath() {
    namespace fs = std::filesystem;
    fs::path folder;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // XDG's base directories: a relative value of XDG_STATE_HOME is ignored.
    if (state != nullptr && state[0] == '/') {
        folder = fs::path(state) / "tavorel";
    } else if (home != nullptr && home[0] == '/') {
        folder = fs::path(home) / ".local" / "state" / "tavorel";
    } else {
        return {};
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // Only a folder of its own: a file in its way, or a link to a folder the user chose, keeps
    // its mode.
    if (fs::is_directory(fs::symlink_status(folder, error))) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return (folder / "historique.sqlite").string();
}

}  // namespace tavorel
