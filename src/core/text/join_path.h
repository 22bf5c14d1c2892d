#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorel {

// The folder, "/", the name; a folder that already ends in a separator (a drive root such as
// "/" or "C:\") gets no second one.
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

// The folder that holds every one of `paths` (files' paths, '/' or '\\' between the names):
// their own folder when they share it, else the deepest folder above them all, and whether
// some lie in its subfolders. Empty for no path, or for paths with nothing in common.
struct CommonFolder {
    std::string folder;
    bool withSubfolders = false;
};
[[nodiscard]] CommonFolder CommonFolderOf(const std::vector<std::string>& paths);

// The same, the paths given one at a time (a million of them, which need not be gathered).
class CommonFolderFinder {
  public:
    void Add(std::string_view path);
    [[nodiscard]] CommonFolder Result() const;

  private:
    bool started_ = false;
    // Always the start of the first path's folder: it only ever loses names at its end.
    std::string common_;
    bool withSubfolders_ = false;
};

}  // namespace tavorel
