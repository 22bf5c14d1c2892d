#pragma once

// The files a rule acts on: one file, the files of a folder, or those of a whole tree. Only
// what the folder listing gives as files (no special file, no `.hidden` list), in the order of
// the listing, folder by folder.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace tavorel {

enum class RuleScope { ThisFile, Folder, Tree };

// A file as the listing gave it: a file with another identity by the time it is written is
// not that file any more.
struct RuleFile {
    std::string path;
    FileIdentity identity;
};

struct RuleFiles {
    std::vector<RuleFile> files;
    std::vector<std::string> unreadableFolders;
    bool stopped = false;
};

// goOn(found) is asked after each folder; false stops there. A link to a folder is followed,
// to a depth past which a tree is taken to loop round on itself. The one file shown comes with
// no identity: it is only checked to be a regular file when written.
[[nodiscard]] RuleFiles ListRuleFiles(const FileSystem& fileSystem, const std::string& folder,
                                      const std::string& file, RuleScope scope,
                                      const std::function<bool(std::size_t found)>& goOn);

// The name of a path, after its last separator.
[[nodiscard]] std::string NameOf(const std::string& path);

}  // namespace tavorel
