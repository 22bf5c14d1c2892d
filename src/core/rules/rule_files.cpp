#include "core/rules/rule_files.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/file_system.h"
#include "core/text/join_path.h"

namespace tavorel {
namespace {

// Only where the system tells no folder's identity can a walk not know a folder it has been
// through: there it stops at this depth rather than loop round for ever.
constexpr std::size_t kDeepestUnknownFolder = 40;
// The Linux folder's list of hidden names is where its files' hidden attribute is kept, not a
// file of the user's: a rule never gives it a time, whatever a listing gives.
constexpr std::string_view kHiddenList = ".hidden";

using IdentityKey = std::pair<std::uint64_t, std::uint64_t>;

IdentityKey KeyOf(const FileIdentity& identity) { return {identity.device, identity.inode}; }

LeftAlone LeftAloneFor(SubfolderKind kind) {
    return kind == SubfolderKind::Link ? LeftAlone::LinkToFolder : LeftAlone::OtherDisk;
}

// JoinPath in place: the path of a deep tree's folder is long, and made once a subfolder.
void AppendName(std::string& path, const std::string& name) {
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path.push_back('/');
    path.append(name);
}

// Depth first, in the order of each listing, so that a folder's files come before its
// subfolders' as the user reads a tree. A tree may be far deeper than the stack would hold in
// calls: the folders being walked are a list of their own, the system's walk keeps its place
// among them, and the path is one string that grows and shrinks with the route.
struct Walk {
    const std::function<bool(std::size_t)>& goOn;
    bool recursive;
    TreeWalk& tree;
    RuleFiles result;
    std::set<IdentityKey> foldersSeen;

    // A folder listed, whose subfolders are being gone through.
    struct Open {
        std::vector<ListedFolder> subfolders;
        std::size_t next = 0;
        std::size_t pathLength = 0;  // of its own path, without the name of a subfolder
    };
    std::vector<Open> open;

    void Tree(std::string path) {
        if (!Folder(tree.ListTop(), path, {})) return;
        while (!open.empty() && !result.stopped) {
            Open& folder = open.back();
            if (folder.next == folder.subfolders.size()) {
                open.pop_back();
                if (open.empty()) break;
                tree.Leave();
                path.resize(open.back().pathLength);
                continue;
            }
            const ListedFolder sub = folder.subfolders[folder.next++];
            path.resize(folder.pathLength);
            AppendName(path, sub.name);
            if (sub.kind != SubfolderKind::Enter) {
                result.files.push_back({path, sub.identity, LeftAloneFor(sub.kind)});
                continue;
            }
            // Known before it is opened: a second way into a folder is not even opened.
            if (sub.identity.known() && foldersSeen.contains(KeyOf(sub.identity))) {
                result.files.push_back({path, sub.identity, LeftAlone::SeenBefore});
                continue;
            }
            TreeFolder listed = tree.Enter(sub);
            if (!listed.ok()) {
                result.files.push_back({path, sub.identity, LeftAlone::Unreadable, listed.failure});
                continue;
            }
            if (!Folder(std::move(listed), path, sub.identity)) tree.Leave();
        }
    }

    // Takes in a folder listed; true when its subfolders are to be gone through.
    bool Folder(TreeFolder folder, const std::string& path, const FileIdentity& listedAs) {
        if (!folder.ok()) {
            result.files.push_back({path, listedAs, LeftAlone::Unreadable, folder.failure});
            return false;
        }
        if (folder.identity.known() && !foldersSeen.insert(KeyOf(folder.identity)).second) {
            result.files.push_back({path, folder.identity, LeftAlone::SeenBefore});
            return false;
        }
        for (const ListedFile& file : folder.files) {
            if (file.name == kHiddenList) continue;
            result.files.push_back({JoinPath(path, file.name), file.identity});
        }
        if (goOn && !goOn(result.files.size())) {
            result.stopped = true;
            return false;
        }
        if (!recursive || folder.folders.empty()) return false;
        if (!folder.identity.known() && open.size() >= kDeepestUnknownFolder) return false;
        open.push_back({std::move(folder.folders), 0, path.size()});
        return true;
    }
};

// Every name of a file after the first one listed is marked as its second name. Sorted once
// at the end rather than looked up in a tree at each file: a million files cost a sort of small
// keys, not a million insertions.
void MarkSecondNames(std::vector<RuleFile>& files) {
    struct Named {
        IdentityKey identity;
        std::size_t at;
        bool operator<(const Named& other) const {
            return identity != other.identity ? identity < other.identity : at < other.at;
        }
    };
    std::vector<Named> named;
    named.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const RuleFile& file = files[i];
        if (file.leftAlone == LeftAlone::No && file.identity.known()) {
            named.push_back({KeyOf(file.identity), i});
        }
    }
    std::sort(named.begin(), named.end());
    for (std::size_t i = 1; i < named.size(); ++i) {
        if (named[i].identity == named[i - 1].identity) {
            files[named[i].at].leftAlone = LeftAlone::SameFileAgain;
        }
    }
}

}  // namespace

RuleFiles ListRuleFiles(const FileSystem& fileSystem, const std::string& folder,
                        const std::string& file, RuleScope scope,
                        const std::function<bool(std::size_t found)>& goOn) {
    if (scope == RuleScope::ThisFile) {
        RuleFiles one;
        if (!file.empty()) one.files.push_back({file, {}});
        return one;
    }
    const std::unique_ptr<TreeWalk> tree = fileSystem.WalkTree(folder);
    Walk walk{goOn, scope == RuleScope::Tree, *tree, {}, {}, {}};
    walk.Tree(folder);
    MarkSecondNames(walk.result.files);
    return std::move(walk.result);
}

std::string_view NameIn(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace tavorel
