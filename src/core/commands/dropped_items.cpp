/*
 * Turns the dropped items into one plan from what each already carries, without asking the disk. A
 * single item that is not local, or else one that cannot be opened, decides for the whole list;
 * only then does the first file win over any folder, wherever it stands.
 */
#include "core/commands/dropped_items.h"

#include <algorithm>

namespace tavorel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A folder keeps its trailing separator only when it is a root ("/", "C:\"), as the lists
// name folders.
std::string FolderPath(std::string path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
    // "C:\" was just cut to "C:", which on Windows means the drive's current folder, not its root.
    if (path.size() == 2 && path[1] == ':') path.push_back('\\');
    return path;
}

DropPlan FilePlan(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {};
    std::string folder = path.substr(0, cut);
    // The cut leaves "" of "/a.txt" and "C:" of "C:\a.txt"; the separator put back makes them
    // roots again.
    if (folder.empty() || folder.back() == ':') folder.push_back(path[cut]);
    return {DropKind::File, FolderPath(folder), path.substr(cut + 1), {}};
}

bool Opens(const DroppedItem& item) {
    return item.entry.kind == EntryKind::File || item.entry.kind == EntryKind::Folder;
}

}  // namespace

DropPlan PlanDrop(const std::vector<DroppedItem>& items) {
    if (items.empty()) return {};
    if (std::any_of(items.begin(), items.end(), [](const DroppedItem& i) { return !i.local; })) {
        return {DropKind::NotLocal, {}, {}, {}};
    }
    const auto refused = std::find_if_not(items.begin(), items.end(), Opens);
    if (refused != items.end()) return {DropKind::Refused, refused->named, {}, refused->entry};
    const auto file = std::find_if(items.begin(), items.end(), [](const DroppedItem& i) {
        return i.entry.kind == EntryKind::File;
    });
    if (file != items.end()) {
        return FilePlan(file->entry.linked.empty() ? file->path : file->entry.linked);
    }
    // Every item is a folder by now; the first is opened and the others are ignored.
    const DroppedItem& folder = items.front();
    return {DropKind::Folder,
            FolderPath(folder.entry.linked.empty() ? folder.path : folder.entry.linked),
            {},
            {}};
}

}  // namespace tavorel
