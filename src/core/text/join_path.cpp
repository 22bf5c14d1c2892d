/*
 * Joins a folder and a name, and finds the deepest folder that holds a series of files. Each added
 * path is cut to its folder, and the common folder kept so far climbs until it holds that one too.
 */
#include "core/text/join_path.h"

namespace tavorel {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path.push_back('/');
    path.append(name);
    return path;
}

}  // namespace tavorel

namespace tavorel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "/home/ana/notes.txt" -> "/home/ana"; a root keeps its separator: "/notes.txt" -> "/".
std::string_view FolderOf(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1])) --end;
    if (end == 0) return {};
    std::size_t folderEnd = end - 1;
    while (folderEnd > 0 && IsSeparator(path[folderEnd - 1])) --folderEnd;
    // For "C:\notes.txt" `end` is 3 and `folderEnd` 2, just after the colon, so the root "C:\" is
    // returned whole.
    const bool root = folderEnd == 0 || path[folderEnd - 1] == ':';
    return path.substr(0, root ? end : folderEnd);
}

}  // namespace

void CommonFolderFinder::Add(std::string_view path) {
    const std::string_view folder = FolderOf(path);
    // An empty `common_` cannot mark the first path, as it also means that nothing is shared.
    if (!started_) {
        started_ = true;
        common_ = folder;
        return;
    }
    if (folder == common_) return;
    withSubfolders_ = true;
    // Up from the common folder until it holds `folder`: whole names only, "/a/b" does not hold
    // "/a/bc".
    while (!common_.empty()) {
        const bool holds = folder.starts_with(common_) &&
                           (folder.size() == common_.size() || IsSeparator(common_.back()) ||
                            IsSeparator(folder[common_.size()]));
        if (holds) return;
        const std::size_t above = FolderOf(common_).size();
        // A root's folder is the root itself, so an unchanged size means there is nothing above:
        // emptying `common_` ends the loop, and it stays empty for later paths.
        common_.resize(above == common_.size() ? 0 : above);
    }
}

CommonFolder CommonFolderFinder::Result() const {
    if (common_.empty()) return {};
    return {common_, withSubfolders_};
}

CommonFolder CommonFolderOf(const std::vector<std::string>& paths) {
    CommonFolderFinder finder;
    for (const std::string& path : paths) finder.Add(path);
    return finder.Result();
}

}  // namespace tavorel
