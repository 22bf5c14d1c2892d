#pragma once

#include <optional>
#include <string>

#include "core/services/file_system.h"

namespace tavorel {

// One pass over the folder's entries using the type and inode number the directory itself
// records, so that a folder of 100,000 files costs no system call per file; only links and
// entries of unknown type are looked up. No entry is opened. Links to files and the folder's
// `.hidden` list are left out; links to folders are listed with the folders.
[[nodiscard]] std::optional<FolderContents> ListFolderEntries(const std::string& path);

}  // namespace tavorel
