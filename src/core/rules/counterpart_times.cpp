#include "core/rules/counterpart_times.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "core/services/file_system.h"
#include "core/text/join_path.h"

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

// The origin's folders as its listings gave them, each listed once.
class OriginWalk {
  public:
    OriginWalk(const FileSystem& fileSystem, const std::string& origin)
        : fileSystem_(fileSystem), origin_(origin) {}

    // The counterpart of the file `names` lead to, where a listing of its folder holds it.
    std::optional<FileTimes> TimesOf(const std::vector<std::string>& names) {
        TreeRoute route{origin_, {}, {FileIdentity{}}};
        const TreeFolder* folder = Listing(route);
        for (std::size_t i = 0; folder != nullptr && i + 1 < names.size(); ++i) {
            const auto sub =
                std::find_if(folder->folders.begin(), folder->folders.end(),
                             [&](const ListedFolder& listed) { return listed.name == names[i]; });
            if (sub == folder->folders.end() || sub->kind != SubfolderKind::Enter) {
                return std::nullopt;
            }
            if (route.names.empty()) route.identities.front() = folder->identity;
            route.names.push_back(sub->name);
            route.identities.push_back(sub->identity);
            folder = Listing(route);
        }
        if (folder == nullptr) return std::nullopt;
        const bool listed =
            std::any_of(folder->files.begin(), folder->files.end(),
                        [&](const ListedFile& file) { return file.name == names.back(); });
        if (!listed) return std::nullopt;
        std::string path = origin_;
        for (const std::string& name : names) path = JoinPath(path, name);
        // The entry itself, never what a link there would lead to.
        const TimesReading reading = fileSystem_.ReadTimes(path);
        if (!reading.ok()) return std::nullopt;
        return reading.times;
    }

  private:
    const TreeFolder* Listing(const TreeRoute& route) {
        std::string key;
        for (const std::string& name : route.names) key += name + '/';
        auto found = listings_.find(key);
        if (found == listings_.end()) {
            found = listings_.emplace(key, fileSystem_.ListTreeFolder(route)).first;
        }
        return found->second.ok() ? &found->second : nullptr;
    }

    const FileSystem& fileSystem_;
    std::string origin_;
    std::map<std::string, TreeFolder> listings_;
};

}  // namespace

bool ReadCounterparts(const FileSystem& fileSystem, const std::string& folder,
                      const std::string& origin, std::vector<PreviewInput>& inputs,
                      const GoOn& goOn) {
    OriginWalk walk(fileSystem, origin);
    std::size_t done = 0;
    for (PreviewInput& input : inputs) {
        input.counterpart.reset();
        if (const auto names = NamesBelow(folder, input.path)) {
            input.counterpart = walk.TimesOf(*names);
        }
        input.counterpartOrigin = origin;
        ++done;
        if (goOn && done % 64 == 0 && !goOn(done)) return false;
    }
    return true;
}

}  // namespace tavorel
