#pragma once

// What the window does with the items dropped on it from the desktop's file manager, or named on
// the command line: a folder opens that folder; files open the first file's folder with that
// file shown; anything that is not on this computer's disks, not there at all, or neither a
// file nor a folder (a pipe, a device, a file named as a folder), changes nothing, and the user
// is told which one.

#include <string>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

struct DroppedItem {
    // A path on this computer; a web address or a share reached without a local path is not.
    bool local = false;
    // With the system's own separators, made absolute; `named` as the system was asked about
    // it, `path` cleaned of "." and ".." for the lists.
    std::string named;
    std::string path;
    // What the system says is at `named`; `entry.linked`, where set, is where it leads.
    PathEntry entry;
};

enum class DropKind { Nothing, NotLocal, Refused, Folder, File };

struct DropPlan {
    DropKind kind = DropKind::Nothing;
    std::string folder;    // the folder to open; for Refused, the path refused as named
    std::string fileName;  // for a file, the name to show in it
    PathEntry refused;     // for Refused, what is there
};

[[nodiscard]] DropPlan PlanDrop(const std::vector<DroppedItem>& items);

}  // namespace tavorel
