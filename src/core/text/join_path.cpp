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
    const bool root = folderEnd == 0 || path[folderEnd - 1] == ':';
    return path.substr(0, root ? end : folderEnd);
}

}  // namespace

CommonFolder CommonFolderOf(const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    std::string_view common = FolderOf(paths.front());
    bool withSubfolders = false;
    for (const std::string& path : paths) {
        const std::string_view folder = FolderOf(path);
        if (folder == common) continue;
        withSubfolders = true;
        // Up from `common` until it holds `folder`: whole names only, "/a/b" does not hold
        // "/a/bc".
        while (!common.empty()) {
            const bool holds = folder.starts_with(common) &&
                               (folder.size() == common.size() || IsSeparator(common.back()) ||
                                IsSeparator(folder[common.size()]));
            if (holds) break;
            const std::string_view above = FolderOf(common);
            common = above == common ? std::string_view() : above;
        }
    }
    if (common.empty()) return {};
    return {std::string(common), withSubfolders};
}

}  // namespace tavorel
