#pragma once

#include <string>

#include "core/file_system.h"

namespace tavorel {

// One pass over the folder's entries using the type the directory itself records, so that a
// folder of 100,000 files costs no system call per file; only links and entries of unknown type
// are looked up. No entry is opened.
[[nodiscard]] bool ListFolderEntries(const std::string& path, FolderContents& out);

}  // namespace tavorel
