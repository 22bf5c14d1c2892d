#pragma once

#include <optional>
#include <string>

#include "core/services/file_system_values.h"

namespace tavorel {

// One pass over the folder's entries using the type and inode number the directory itself
// records, so that a folder of 100,000 files costs no system call per file; only links and
// entries of unknown type are looked up. No entry is opened. Links to files and the folder's
// `.hidden` list are left out; links to folders are listed with the folders.
[[nodiscard]] std::optional<FolderContents> ListFolderEntries(const std::string& path);

// The same over a folder of a tree, reached from the top by one openat a level that follows no
// link, each level checked against the identity its parent's listing gave. Each subfolder is
// looked up (one statx) for its identity and mount, so that a mount point (another disk, or a
// bind mount, which shares its device) is told from a folder; links to folders are listed as
// links, never entered.
[[nodiscard]] TreeFolder ListTreeFolderEntries(const TreeRoute& route);

}  // namespace tavorel
