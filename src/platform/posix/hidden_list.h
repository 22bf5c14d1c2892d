#pragma once

// A folder's `.hidden` file, the desktop file managers' list of names to hide: one exact file
// name a line, no patterns, no trimming.

#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/services/file_system.h"

namespace tavorel {

[[nodiscard]] bool HiddenListHas(std::string_view content, std::string_view name);
// The content with the name added at the end, or with every line naming it taken out; the
// other lines are kept byte for byte.
[[nodiscard]] std::string HiddenListWith(std::string_view content, std::string_view name);
[[nodiscard]] std::string HiddenListWithout(std::string_view content, std::string_view name);

// False also when the folder has no readable list.
[[nodiscard]] bool IsListedAsHidden(const std::string& folder, std::string_view name);

// The lists read during one folder-wide pass, each folder's once: the pass shows every file of
// its folder with its hidden state, and opening the list again for each file would cost the pass
// one more file opened a file.
class HiddenListReadings {
  public:
    [[nodiscard]] bool Listed(const std::string& folder, std::string_view name);

  private:
    std::map<std::string, std::unordered_set<std::string>, std::less<>> lists_;
};

// Adds or removes the name. The list is replaced atomically and left untouched when the name is
// already as wanted; it is never written through a symbolic link (AccessDenied).
[[nodiscard]] FileFailure SetListedAsHidden(const std::string& folder, std::string_view name,
                                            bool hidden);

// The list edits of one folder-wide pass, kept in memory and written out now and then and at
// the end, so that hiding n files rewrites their folder's list a few times rather than n times.
// A list that is not a plain file is not gathered: its edits go through SetListedAsHidden as
// they come.
class HiddenListEdits {
  public:
    [[nodiscard]] FileFailure Set(const std::string& folder, std::string_view name, bool hidden);
    // Whether the name is listed as the edits leave it; no value for a folder not edited.
    [[nodiscard]] std::optional<bool> Listed(const std::string& folder,
                                             std::string_view name) const;
    // Writes every list changed since it was last written, so that a pass cut short leaves the
    // lists in step with what it did so far. A list that cannot be written keeps its changes
    // for the next writing.
    void WriteChanged();
    // Writes what is left and forgets the edits. A list that could not be written is named,
    // with the files whose hidden choice it misses (the first such list, should there be more;
    // the files of every one).
    [[nodiscard]] BatchEnd WriteAll();

  private:
    // A list as last read or written, and the names the pass leaves listed: each edit costs the
    // same however long the list, and the list is written out in its own order.
    struct PendingList {
        std::string content;
        std::unordered_set<std::string> before;  // the names `content` lists
        std::unordered_set<std::string> listed;
        std::vector<std::string> added;  // in the order the pass hid them
        // Names hidden or shown since `content`, in the order the pass changed them.
        std::vector<std::string> changes;
        std::unordered_set<std::string> changed;
        [[nodiscard]] std::string Written() const;
        // The changed names that `content` does not already hold as the pass wants them.
        [[nodiscard]] std::vector<std::string> Unrecorded() const;
    };
    [[nodiscard]] static FileFailure Write(const std::string& folder, PendingList& list);
    std::map<std::string, PendingList> lists_;
};

}  // namespace tavorel
