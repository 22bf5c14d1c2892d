#include "core/rules/rule_preview.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>

#include "core/rules/rule_files.h"
#include "core/services/file_system.h"

namespace tavorel {
namespace {

constexpr std::size_t kAskEvery = 256;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<PreviewInput> ReadRuleInputs(FileSystem& fileSystem, const std::vector<RuleFile>& files,
                                         const GoOn& goOn) {
    fileSystem.BeginBatch();
    std::vector<PreviewInput> inputs;
    inputs.reserve(files.size());
    std::string folder;
    DiskKind disk = DiskKind::Unknown;
    std::set<std::pair<std::uint64_t, std::uint64_t>> readIdentities;
    for (const RuleFile& file : files) {
        if (goOn && !goOn(inputs.size())) break;
        if (const std::string here = FolderOf(file.path); inputs.empty() || here != folder) {
            folder = here;
            disk = fileSystem.DiskKindOf(folder.empty() ? file.path : folder);
        }
        if (file.leftAlone != LeftAlone::No) {
            PreviewInput left{file.path, NameOf(file.path), {}, disk, {}, file.identity};
            left.leftAlone = file.leftAlone;
            left.failure = file.failure;
            inputs.push_back(std::move(left));
            continue;
        }
        FileState state = fileSystem.ReadState(file.path);
        // Another file under the listed name (a folder on its path swapped for a link since the
        // listing): what it holds is not the listed file's to show or to compute from.
        if (file.identity.known() && state.identity.known() && !(state.identity == file.identity)) {
            state.times = {FileFailure::Replaced, {}};
            state.attributes = {FileFailure::Replaced, 0, 0};
        }
        // Where the listing could not tell a file's second name (a disk whose listing gives no
        // identity), its reading does: a file is written once, whatever its names.
        if (!file.identity.known() && state.identity.known() &&
            !readIdentities.insert({state.identity.device, state.identity.inode}).second) {
            PreviewInput again{file.path, NameOf(file.path), {}, disk, {}, state.identity};
            again.leftAlone = LeftAlone::SameFileAgain;
            inputs.push_back(std::move(again));
            continue;
        }
        inputs.push_back({file.path, NameOf(file.path), state.times, disk, state.attributes,
                          file.identity.known() ? file.identity : state.identity});
    }
    (void)fileSystem.EndBatch();  // it holds no change
    return inputs;
}

bool ReadCaptureDates(const CaptureDateReader& reader, std::vector<PreviewInput>& inputs,
                      const GoOn& goOn, unsigned threads,
                      std::chrono::steady_clock::duration aloneFor) {
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> done = 0;
    std::atomic<bool> stopped = false;
    // Asked before a file is taken, so that every file taken is read. False once none is left.
    const auto readOne = [&] {
        if (stopped) return false;
        if (goOn && !goOn(done)) {
            stopped = true;
            return false;
        }
        const std::size_t i = next++;
        if (i >= inputs.size()) return false;
        PreviewInput& input = inputs[i];
        if (!input.captureRead) {
            input.captured = reader.ReadFile(input.path);
            input.captureRead = true;
        }
        ++done;
        return true;
    };
    const auto helper = [&] {
        while (readOne()) {
        }
    };
    // The helpers start only once the reading has lasted and what is left would last as long
    // again: a folder's dates read from the disk's cache take less than starting threads and
    // having them run on a busy machine, while a slow disk or slow files soon have every thread
    // reading.
    std::vector<std::thread> helpers;
    const auto start = std::chrono::steady_clock::now();
    bool helped = threads <= 1;
    const auto startHelpers = [&] {
        helped = true;
        const std::size_t left = inputs.size() - std::min(inputs.size(), next.load());
        for (unsigned t = 1; t < threads && t < left; ++t) helpers.emplace_back(helper);
    };
    if (!helped && aloneFor <= std::chrono::steady_clock::duration::zero()) startHelpers();
    while (readOne()) {
        if (helped) continue;
        const auto lasted = std::chrono::steady_clock::now() - start;
        const std::size_t read = done;
        const std::size_t left = inputs.size() - std::min(inputs.size(), next.load());
        if (lasted >= aloneFor && lasted / read * left >= aloneFor) startHelpers();
    }
    for (std::thread& t : helpers) t.join();
    return !stopped;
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
