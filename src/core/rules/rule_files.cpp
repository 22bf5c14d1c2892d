#include "core/rules/rule_files.h"

#include <string_view>

#include "core/text/join_path.h"

namespace tavorel {
namespace {

constexpr int kDeepestFolder = 40;
// The Linux folder's list of hidden names is where its files' hidden attribute is kept, not a
// file of the user's: a rule never gives it a time, whatever a listing gives.
constexpr std::string_view kHiddenList = ".hidden";

struct Walk {
    const FileSystem& fileSystem;
    const std::function<bool(std::size_t)>& goOn;
    bool recursive;
    RuleFiles result;

    void Folder(const std::string& path, int depth) {
        if (result.stopped) return;
        const std::optional<FolderContents> contents = fileSystem.ListFolder(path);
        if (!contents) {
            result.unreadableFolders.push_back(path);
            return;
        }
        for (const ListedFile& file : contents->files) {
            if (file.name != kHiddenList)
                result.files.push_back({JoinPath(path, file.name), file.identity});
        }
        if (goOn && !goOn(result.files.size())) {
            result.stopped = true;
            return;
        }
        if (!recursive || depth >= kDeepestFolder) return;
        for (const std::string& name : contents->folders) Folder(JoinPath(path, name), depth + 1);
    }
};

}  // namespace

RuleFiles ListRuleFiles(const FileSystem& fileSystem, const std::string& folder,
                        const std::string& file, RuleScope scope,
                        const std::function<bool(std::size_t found)>& goOn) {
    if (scope == RuleScope::ThisFile) {
        RuleFiles one;
        if (!file.empty()) one.files.push_back({file, {}});
        return one;
    }
    Walk walk{fileSystem, goOn, scope == RuleScope::Tree, {}};
    walk.Folder(folder, 0);
    return walk.result;
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tavorel
