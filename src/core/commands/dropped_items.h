#pragma once

// What the window does with the items dropped on it from the desktop's file manager, or named on
// the command line: a folder opens that folder; files open the first file's folder with that
// file shown; anything that is not on this computer's disks, or not there at all, changes
// nothing, and the user is told.

#include <string>
#include <vector>

namespace tavorel {

struct DroppedItem {
    // A path on this computer; a web address or a share reached without a local path is not.
    bool local = false;
    std::string path;  // with the system's own separators
    bool isFolder = false;
    // Neither a folder nor a file there (a mistyped name on the command line, one deleted since
    // the drag began).
    bool missing = false;
};

enum class DropKind { Nothing, NotLocal, Missing, Folder, File };

struct DropPlan {
    DropKind kind = DropKind::Nothing;
    std::string folder;    // the folder to open; for Missing, the first path missing
    std::string fileName;  // for a file, the name to show in it
};

[[nodiscard]] DropPlan PlanDrop(const std::vector<DroppedItem>& items);

}  // namespace tavorel
