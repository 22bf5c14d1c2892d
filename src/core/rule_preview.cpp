#include "rule_preview.h"

#include "rule_files.h"

namespace tavorel {
namespace {

constexpr std::size_t kAskEvery = 256;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<PreviewInput> ReadRuleInputs(const FileSystem& fileSystem,
                                         const std::vector<std::string>& paths, const GoOn& goOn) {
    std::vector<PreviewInput> inputs;
    inputs.reserve(paths.size());
    std::string folder;
    DiskKind disk = DiskKind::Unknown;
    for (const std::string& path : paths) {
        if (inputs.size() % kAskEvery == 0 && goOn && !goOn(inputs.size())) break;
        if (const std::string here = FolderOf(path); inputs.empty() || here != folder) {
            folder = here;
            disk = fileSystem.DiskKeepingOf(folder.empty() ? path : folder).kind;
        }
        inputs.push_back({path, NameOf(path), fileSystem.ReadTimes(path), disk});
    }
    return inputs;
}

std::vector<PreviewRow> BuildPreview(const std::vector<PreviewInput>& files, const TimeRule& rule,
                                     ChosenTimes chosen, const PreviewContext& context,
                                     const GoOn& goOn) {
    std::vector<PreviewRow> rows;
    rows.reserve(files.size());
    for (const PreviewInput& file : files) {
        if (rows.size() % kAskEvery == 0 && goOn && !goOn(rows.size())) break;
        rows.push_back(PreviewFile(file, rule, chosen, context));
    }
    return rows;
}

}  // namespace tavorel
