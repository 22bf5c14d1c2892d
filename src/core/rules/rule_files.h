#pragma once

// The files a rule acts on: one file, the files of a folder, or those of a whole tree. Only
// what the folder listing gives as files (no special file, no `.hidden` list), in the order of
// the listing, folder by folder. A walk over a tree stays in it: it never goes through a link,
// into another file system or twice into one folder, and gives each file once, whatever its
// names; what it leaves alone comes with the files, and why, for the preview to show.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

enum class RuleScope { ThisFile, Folder, Tree };

// Why the walk left a folder it met, or a file, alone.
enum class LeftAlone {
    No,
    LinkToFolder,   // a symbolic link (a junction) to a folder: never followed
    OtherDisk,      // another file system mounted in the tree
    SeenBefore,     // a folder already walked, reached again (a bind mount of the tree, say)
    Unreadable,     // a folder that could not be listed, or was replaced since it was found
    SameFileAgain,  // another name (a hard link) of a file already listed
};

// A file as the listing gave it: a file with another identity by the time it is written is
// not that file any more. Or an entry the walk left alone, with why.
struct RuleFile {
    std::string path;
    FileIdentity identity;
    LeftAlone leftAlone = LeftAlone::No;
    FileFailure failure = FileFailure::None;  // Unreadable: the system's reason
};

struct RuleFiles {
    std::vector<RuleFile> files;
    bool stopped = false;
};

// goOn(found) is asked after each folder; false stops there. The one file shown comes with
// no identity: it is only checked to be a regular file when written.
[[nodiscard]] RuleFiles ListRuleFiles(const FileSystem& fileSystem, const std::string& folder,
                                      const std::string& file, RuleScope scope,
                                      const std::function<bool(std::size_t found)>& goOn);

// The name of a path, after its last separator.
[[nodiscard]] std::string_view NameIn(std::string_view path);

}  // namespace tavorel
