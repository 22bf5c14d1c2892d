/*
 * Makes a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and removes the
 * whole tree when the object goes. Removal reports no error.
 */
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "temporary_folder.h"

namespace tavorel::testing {

TemporaryFolder::TemporaryFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavorel-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so the pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Read-only folders left by a test would stop the removal.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Changing permissions follows links, which would alter targets outside the folder.
        if (!it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tavorel::testing
