#pragma once

// A folder's `.hidden` file, the desktop file managers' list of names to hide: one exact file
// name a line, no patterns, no trimming.

#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

[[nodiscard]] bool HiddenListHas(std::string_view content, std::string_view name);

// Each name with whether it is to be listed.
using HiddenListChanges = std::vector<std::pair<std::string, bool>>;
// The list with only the lines of the changed names touched: a name to show loses every line
// naming it, a name to hide that no line names is added at the end; every other line stays byte
// for byte, whoever wrote it. A list whose last line has no line feed keeps it so, so that
// hiding a name and showing it again gives the list back as it was.
[[nodiscard]] std::string HiddenListMerged(std::string_view content,
                                           const HiddenListChanges& changes);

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

// Adds or removes the name. The list is replaced atomically, by a new one with the old one's
// owner and mode, merged into the list as it is at that moment (what another program wrote to it
// meanwhile is kept), and left untouched when the name is already as wanted. It is never written
// through a symbolic link (AccessDenied), nor replaced where its owner could not be kept
// (ListOfAnotherUser).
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
    // The names a list held when it was last read or written, and the pass's changes since:
    // each writing merges only those into the list as it is then.
    struct PendingList {
        std::unordered_set<std::string> recorded;
        std::unordered_set<std::string> listed;  // `recorded` with the changes
        HiddenListChanges changes;               // one a name, in the order the pass changed them
        std::unordered_map<std::string, std::size_t> changeOf;
        // The changes that `recorded` does not already hold.
        [[nodiscard]] HiddenListChanges Unrecorded() const;
    };
    [[nodiscard]] static FileFailure Write(const std::string& folder, PendingList& list);
    std::map<std::string, PendingList> lists_;
};

}  // namespace tavorel
