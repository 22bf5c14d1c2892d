#pragma once

// A walk over a tree that keeps its place: each folder is gone into from the folder above it,
// which the walk still holds, so that a level costs the same however deep the tree is. The
// folders are gone through depth first: Enter lists a subfolder of the folder the walk stands
// in and stands in it, Leave goes back up.

#include <memory>
#include <string>

#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

class TreeWalk {
  public:
    virtual ~TreeWalk() = default;
    // The top folder, as the user chose it (a link to it included): the first call, once.
    [[nodiscard]] virtual TreeFolder ListTop() = 0;
    // Goes into `sub`, a subfolder that the listing of the folder the walk stands in gave, only
    // while it is still the folder of the identity given and without following any link, and
    // lists it as ListTop does. A failure (Replaced for a link or another folder put in its
    // place since) leaves the walk where it was.
    [[nodiscard]] virtual TreeFolder Enter(const ListedFolder& sub) = 0;
    // Back to the folder above the one the walk stands in; never above the top.
    virtual void Leave() = 0;
};

// The walk of a system with nothing better: each folder reached from the top again through
// FileSystem::ListTreeFolder, which costs a level of the route each time.
class RouteTreeWalk : public TreeWalk {
  public:
    RouteTreeWalk(const FileSystem& fileSystem, const std::string& top);
    [[nodiscard]] TreeFolder ListTop() override;
    [[nodiscard]] TreeFolder Enter(const ListedFolder& sub) override;
    void Leave() override;

  private:
    const FileSystem& fileSystem_;
    TreeRoute route_;
};

}  // namespace tavorel
