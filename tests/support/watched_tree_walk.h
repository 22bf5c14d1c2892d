#pragma once

// A system's own tree walk, watched: a hook before each folder is listed, which may refuse it
// with a failure of its choice, and one after, which may change the listing (its order, say),
// each given the names below the top that lead to the folder (none for the top).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/services/tree_walk.h"

namespace tavorel::testing {

class WatchedTreeWalk : public TreeWalk {
  public:
    using Names = std::vector<std::string>;
    WatchedTreeWalk(std::unique_ptr<TreeWalk> real, std::function<FileFailure(const Names&)> before,
                    std::function<void(const Names&, TreeFolder&)> after)
        : real_(std::move(real)), before_(std::move(before)), after_(std::move(after)) {}

    TreeFolder ListTop() override {
        const FileFailure refused = before_ ? before_(names_) : FileFailure::None;
        if (refused != FileFailure::None) return {refused, {}, {}, {}};
        return Listed(real_->ListTop());
    }
    TreeFolder Enter(const ListedFolder& sub) override {
        names_.push_back(sub.name);
        const FileFailure refused = before_ ? before_(names_) : FileFailure::None;
        if (refused != FileFailure::None) {
            names_.pop_back();
            return {refused, {}, {}, {}};
        }
        TreeFolder listed = Listed(real_->Enter(sub));
        if (!listed.ok()) names_.pop_back();
        return listed;
    }
    void Leave() override {
        if (names_.empty()) return;
        names_.pop_back();
        real_->Leave();
    }

  private:
    TreeFolder Listed(TreeFolder folder) {
        if (after_) after_(names_, folder);
        return folder;
    }

    std::unique_ptr<TreeWalk> real_;
    std::function<FileFailure(const Names&)> before_;
    std::function<void(const Names&, TreeFolder&)> after_;
    Names names_;
};

}  // namespace tavorel::testing
