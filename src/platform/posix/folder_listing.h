#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system_values.h"
#include "core/services/tree_walk.h"
#include "descriptor.h"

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

// The same walk kept in place: each folder is opened from its parent's descriptor by one openat
// that follows no link, and checked against the identity its parent's listing gave, so that a
// level costs a few calls however deep the tree. The nearest levels stay open; one closed on the
// way down is opened again on the way up as the parent (`..`) of the folder left, while it is
// still the folder of its identity, else name by name from the nearest level open.
//
// A folder moved elsewhere while the walk is below it goes on being walked where it went, under
// the names the tree gave: only whoever may write to a folder may move it to another parent, and
// could as well have put the same files in it before the walk; the paths given all lie below
// the top, and each file's identity is checked again when it is written.
class DescriptorTreeWalk : public TreeWalk {
  public:
    explicit DescriptorTreeWalk(std::string top);
    [[nodiscard]] TreeFolder ListTop() override;
    [[nodiscard]] TreeFolder Enter(const ListedFolder& sub) override;
    void Leave() override;

  private:
    static constexpr std::size_t kLevelsKeptOpen = 32;
    struct Level {
        std::string name;
        FileIdentity identity;
        Descriptor folder;  // closed once the walk is far enough below it
    };
    std::string top_;
    std::vector<Level> levels_;
};

}  // namespace tavorel
