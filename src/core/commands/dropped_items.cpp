#include "core/commands/dropped_items.h"

#include <algorithm>

namespace tavorel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A folder keeps its trailing separator only when it is a root ("/", "C:\"), as the lists
// name folders.
std::string FolderPath(std::string path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
    if (path.size() == 2 && path[1] == ':') path.push_back('\\');
    return path;
}

DropPlan FilePlan(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {DropKind::Nothing, {}, {}};
    std::string folder = path.substr(0, cut);
    if (folder.empty() || folder.back() == ':') folder.push_back(path[cut]);
    return {DropKind::File, FolderPath(folder), path.substr(cut + 1)};
}

}  // namespace

DropPlan PlanDrop(const std::vector<DroppedItem>& items) {
    if (items.empty()) return {};
    if (std::any_of(items.begin(), items.end(), [](const DroppedItem& i) { return !i.local; })) {
        return {DropKind::NotLocal, {}, {}};
    }
    const auto missing =
        std::find_if(items.begin(), items.end(), [](const DroppedItem& i) { return i.missing; });
    if (missing != items.end()) return {DropKind::Missing, missing->path, {}};
    const auto file =
        std::find_if(items.begin(), items.end(), [](const DroppedItem& i) { return !i.isFolder; });
    if (file != items.end()) return FilePlan(file->path);
    return {DropKind::Folder, FolderPath(items.front().path), {}};
}

}  // namespace tavorel
