#include "core/rules/rule_preview.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "core/rules/rule_files.h"
#include "core/services/file_system.h"

namespace tavorel {
namespace {

constexpr std::size_t kAskEvery = 256;
// Files a thread takes at once when their readings are quick (one call each): enough that the
// threads seldom meet over whose turn it is, few enough that a stop is heard within one file
// all the same (each file is still asked about).
constexpr std::size_t kQuickStretch = 16;

void LowerTo(std::atomic<std::size_t>& value, std::size_t lower) {
    std::size_t now = value.load();
    while (lower < now && !value.compare_exchange_weak(now, lower)) {
    }
}

struct Spread {
    std::size_t read;  // the first items, every one read
    bool stopped;
};

// Items 0 to count - 1 read by read(worker, item), handed out `stretch` at a time in their
// order, first to the calling thread alone (worker 0). The helpers (workers 1 to threads - 1)
// start only once the reading has lasted `aloneFor` and what is left would last as long again:
// a folder read from the disk's cache takes less than starting threads and having them run on
// a busy machine, while a slow disk or slow files soon have every thread reading. goOn is
// asked before each item; once it says no, no thread reads another.
template <typename Read>
Spread SpreadOver(std::size_t count, std::size_t stretch, unsigned threads,
                  std::chrono::steady_clock::duration aloneFor, const GoOn& goOn,
                  const Read& read) {
    // Each on a line of the cache of its own: `stopped`, read before each item, is not made to
    // wait for the other threads' writes of the counts.
    alignas(64) std::atomic<std::size_t> next = 0;
    alignas(64) std::atomic<std::size_t> done = 0;
    alignas(64) std::atomic<std::size_t> firstUnread = count;
    alignas(64) std::atomic<bool> stopped = false;
    const auto goingOn = [&] {
        if (stopped) return false;
        if (goOn && !goOn(done)) stopped = true;
        return !stopped;
    };
    // Asked before a stretch is taken, so that every stretch taken is read unless a stop comes
    // within it. False once none is left.
    const auto readStretch = [&](unsigned worker) {
        if (!goingOn()) return false;
        const std::size_t begin = next.fetch_add(stretch);
        if (begin >= count) return false;
        const std::size_t end = std::min(count, begin + stretch);
        for (std::size_t i = begin; i < end; ++i) {
            if (i > begin && !goingOn()) {
                LowerTo(firstUnread, i);
                done += i - begin;
                return false;
            }
            read(worker, i);
        }
        done += end - begin;
        return true;
    };
    std::vector<std::thread> helpers;
    const auto start = std::chrono::steady_clock::now();
    bool helped = threads <= 1;
    const auto startHelpers = [&] {
        helped = true;
        const std::size_t left = count - std::min(count, next.load());
        const std::size_t stretchesLeft = (left + stretch - 1) / stretch;
        for (unsigned t = 1; t < threads && t < stretchesLeft; ++t) {
            helpers.emplace_back([&readStretch, t] {
                while (readStretch(t)) {
                }
            });
        }
    };
    if (!helped && aloneFor <= std::chrono::steady_clock::duration::zero()) startHelpers();
    while (readStretch(0)) {
        if (helped) continue;
        const auto lasted = std::chrono::steady_clock::now() - start;
        const std::size_t left = count - std::min(count, next.load());
        if (lasted >= aloneFor && lasted / done.load() * left >= aloneFor) startHelpers();
    }
    for (std::thread& t : helpers) t.join();
    return {std::min({firstUnread.load(), next.load(), count}), stopped.load()};
}

// The folder of a path, with its last separator.
std::string_view FolderIn(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// What the listing gave of a file, and what its reading says of it.
void ReadInput(const FileSystem& fileSystem, RuleFile& file, PreviewInput& input) {
    input.path = std::move(file.path);
    input.identity = file.identity;
    input.leftAlone = file.leftAlone;
    input.failure = file.failure;
    if (file.leftAlone != LeftAlone::No) return;
    FileState state = fileSystem.ReadState(input.path);
    // Another file under the listed name (a folder on its path swapped for a link since the
    // listing): what it holds is not the listed file's to show or to compute from.
    if (file.identity.known() && state.identity.known() && !(state.identity == file.identity)) {
        state.times = {FileFailure::Replaced, {}};
        state.attributes = {FileFailure::Replaced, 0, 0};
    }
    input.now = state.times;
    input.attributes = state.attributes;
    if (!file.identity.known()) input.identity = state.identity;
}

}  // namespace

std::vector<PreviewInput> ReadRuleInputs(FileSystem& fileSystem, std::vector<RuleFile> files,
                                         const GoOn& goOn, unsigned threads,
                                         std::chrono::steady_clock::duration aloneFor) {
    std::vector<std::unique_ptr<FileSystem>> lent;
    std::vector<FileSystem*> systems{&fileSystem};
    for (unsigned t = 1; t < threads; ++t) {
        std::unique_ptr<FileSystem> another = fileSystem.Another();
        if (!another) break;
        systems.push_back(another.get());
        lent.push_back(std::move(another));
    }
    for (FileSystem* system : systems) system->BeginBatch();
    std::vector<PreviewInput> inputs(files.size());
    const Spread spread = SpreadOver(
        files.size(), kQuickStretch, static_cast<unsigned>(systems.size()), aloneFor, goOn,
        [&](unsigned worker, std::size_t i) { ReadInput(*systems[worker], files[i], inputs[i]); });
    for (FileSystem* system : systems) (void)system->EndBatch();  // it holds no change
    inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(spread.read), inputs.end());
    // In the files' order: the disk asked about once a folder, and a file's second name known
    // where the listing could not tell it (a disk whose listing gives no identity): a file is
    // written once, whatever its names.
    std::string_view folder;
    DiskKind disk = DiskKind::Unknown;
    std::set<std::pair<std::uint64_t, std::uint64_t>> readIdentities;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        PreviewInput& input = inputs[i];
        if (const std::string_view here = FolderIn(input.path); i == 0 || here != folder) {
            folder = here;
            disk = fileSystem.DiskKindOf(folder.empty() ? input.path : std::string(folder));
        }
        input.disk = disk;
        if (files[i].leftAlone == LeftAlone::No && !files[i].identity.known() &&
            input.identity.known() &&
            !readIdentities.insert({input.identity.device, input.identity.inode}).second) {
            input.now = {};
            input.attributes = {};
            input.leftAlone = LeftAlone::SameFileAgain;
        }
    }
    return inputs;
}

bool ReadCaptureDates(const CaptureDateReader& reader, std::vector<PreviewInput>& inputs,
                      const GoOn& goOn, unsigned threads,
                      std::chrono::steady_clock::duration aloneFor) {
    // One file at a time: a photo takes long enough to read that the threads never wait on
    // each other, and a slow one holds up no others behind it.
    return !SpreadOver(inputs.size(), 1, threads, aloneFor, goOn, [&](unsigned, std::size_t i) {
                PreviewInput& input = inputs[i];
                if (!input.captureRead) {
                    input.captured = reader.ReadFile(input.path);
                    input.captureRead = true;
                }
            }).stopped;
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
