#include "core/rules/counterpart_times.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/services/file_system.h"
#include "core/services/tree_walk.h"

namespace tavorel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The names below `folder` that lead to `path`, or nullopt where it does not lie below it.
std::optional<std::vector<std::string>> NamesBelow(const std::string& folder,
                                                   const std::string& path) {
    std::string_view top = folder;
    while (top.size() > 1 && IsSeparator(top.back())) top.remove_suffix(1);
    if (!std::string_view(path).starts_with(top)) return std::nullopt;
    std::string_view rest = std::string_view(path).substr(top.size());
    if (!top.empty() && !IsSeparator(top.back()) && (rest.empty() || !IsSeparator(rest[0]))) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (!rest.empty()) {
        while (!rest.empty() && IsSeparator(rest[0])) rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        if (end > 0) names.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // A name that climbs out of the folder is no counterpart's.
    const bool climbs = std::any_of(names.begin(), names.end(),
                                    [](const std::string& n) { return n == "." || n == ".."; });
    if (names.empty() || climbs) return std::nullopt;
    return names;
}

// A walk over the origin that follows the files asked for: from one file to the next it goes
// back up to the folders both paths share and down to the next one's, so that files asked for in
// the order of a walk over the copy cost each folder of the origin one listing, however deep.
class OriginWalk {
  public:
    OriginWalk(const FileSystem& fileSystem, const std::string& origin)
        : fileSystem_(fileSystem), origin_(origin), walk_(fileSystem.WalkTree(origin)) {}

    // The counterpart of the file `names` lead to, where a listing of its folder holds it.
    Counterpart TimesOf(const std::vector<std::string>& names) {
        if (!topRead_) {
            topRead_ = true;
            TreeFolder top = walk_->ListTop();
            if (!top.ok()) {
                topFailure_ = top.failure;
            } else {
                levels_.push_back(Level::Of({}, std::move(top)));
            }
        }
        if (levels_.empty()) return Unread(topFailure_, true);
        const std::size_t folders = names.size() - 1;
        std::size_t shared = 0;
        while (shared < folders && shared + 1 < levels_.size() &&
               levels_[shared + 1].name == names[shared]) {
            ++shared;
        }
        while (levels_.size() > shared + 1) {
            walk_->Leave();
            levels_.pop_back();
            refused_.reset();
        }
        for (std::size_t i = shared; i < folders; ++i) {
            const Level& level = levels_.back();
            const auto sub = level.folders.find(names[i]);
            if (sub == level.folders.end()) return {};
            const ListedFolder& listed = level.listing.folders[sub->second];
            // Never through a link, which could lead outside the origin, nor into another disk.
            if (listed.kind != SubfolderKind::Enter) return {};
            if (refused_ && refused_->first == names[i]) return Unread(refused_->second, true);
            TreeFolder below = walk_->Enter(listed);
            if (!below.ok()) {
                refused_.emplace(names[i], below.failure);
                return Unread(below.failure, true);
            }
            levels_.push_back(Level::Of(names[i], std::move(below)));
        }
        if (!levels_.back().files.contains(names.back())) return {};
        std::string path = origin_;
        for (const std::string& name : names) AppendName(path, name);
        // The entry itself, never what a link there would lead to.
        const TimesReading reading = fileSystem_.ReadTimes(path);
        if (!reading.ok()) return Unread(reading.failure, false);
        Counterpart found;
        found.times = reading.times;
        return found;
    }

  private:
    // A folder of the origin on the way to the last file asked for, as listed.
    struct Level {
        std::string name;
        TreeFolder listing;
        std::unordered_map<std::string, std::size_t> folders;  // where in listing.folders
        std::unordered_set<std::string> files;

        static Level Of(std::string name, TreeFolder listing) {
            Level level{std::move(name), std::move(listing), {}, {}};
            for (std::size_t i = 0; i < level.listing.folders.size(); ++i) {
                level.folders.emplace(level.listing.folders[i].name, i);
            }
            for (const ListedFile& file : level.listing.files) level.files.insert(file.name);
            return level;
        }
    };

    // What was there but could not be read; a file or folder gone since it was listed has no
    // counterpart any more.
    static Counterpart Unread(FileFailure failure, bool folder) {
        Counterpart unread;
        if (failure != FileFailure::NotFound) unread.unread = {failure, folder};
        return unread;
    }

    static void AppendName(std::string& path, const std::string& name) {
        if (path.empty() || !IsSeparator(path.back())) path.push_back('/');
        path.append(name);
    }

    const FileSystem& fileSystem_;
    std::string origin_;
    std::unique_ptr<TreeWalk> walk_;
    bool topRead_ = false;
    FileFailure topFailure_ = FileFailure::None;
    std::vector<Level> levels_;
    // The subfolder of the deepest level that could not be gone into, and why: every file below
    // it is told so without asking the disk again.
    std::optional<std::pair<std::string, FileFailure>> refused_;
};

}  // namespace

bool ReadCounterparts(const FileSystem& fileSystem, const std::string& folder,
                      const std::string& origin, std::vector<PreviewInput>& inputs,
                      const GoOn& goOn) {
    OriginWalk walk(fileSystem, origin);
    std::size_t done = 0;
    for (PreviewInput& input : inputs) {
        input.counterpart.reset();
        input.counterpartUnread = {};
        if (const auto names = NamesBelow(folder, input.path)) {
            Counterpart found = walk.TimesOf(*names);
            input.counterpart = found.times;
            input.counterpartUnread = found.unread;
        }
        input.counterpartOrigin = origin;
        ++done;
        if (goOn && done % 64 == 0 && !goOn(done)) return false;
    }
    return true;
}

}  // namespace tavorel
