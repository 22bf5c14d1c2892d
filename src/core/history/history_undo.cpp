#include "history_undo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/commands/spare_threads.h"
#include "core/commands/worker_pool.h"
#include "core/services/file_system.h"

namespace tavorel {
namespace {

struct TimeOf {
    FILETIME time;
    std::uint8_t beyond;
    friend bool operator==(const TimeOf&, const TimeOf&) = default;
};

TimeOf Creation(const FileState& state) {
    return {state.times.times.creation, state.times.times.beyondTicks.creation};
}
TimeOf LastAccess(const FileState& state) {
    return {state.times.times.lastAccess, state.times.times.beyondTicks.lastAccess};
}
TimeOf LastWrite(const FileState& state) {
    return {state.times.times.lastWrite, state.times.times.beyondTicks.lastWrite};
}

HeldNow CompareTimes(const PassRecord& record, const FileState& now) {
    const TimesChange& write = record.write.times;
    const std::pair<bool, TimeOf (*)(const FileState&)> fields[] = {
        {write.lastWrite.has_value(), LastWrite},
        {write.creation.has_value(), Creation},
        {write.lastAccess.has_value(), LastAccess},
    };
    for (const auto& [given, field] : fields) {
        if (!given || field(record.before) == field(record.after)) continue;
        if (field(now) == field(record.after)) return HeldNow::Written;
        return field(now) == field(record.before) ? HeldNow::Before : HeldNow::Neither;
    }
    return HeldNow::Before;
}

constexpr std::uint32_t kChosenAttributes = 3;  // read-only and hidden

HeldNow CompareAttributes(const PassRecord& record, const FileState& now) {
    const bool exact = record.write.exactAttributes.has_value();
    const auto holds = [&](const AttributesReading& reading) {
        const AttributesReading& held = now.attributes;
        if (exact) return held.value == reading.value && held.permissions == reading.permissions;
        return (held.value & kChosenAttributes) == (reading.value & kChosenAttributes);
    };
    if (holds(record.before.attributes)) return HeldNow::Before;
    return holds(record.after.attributes) ? HeldNow::Written : HeldNow::Neither;
}

bool SaysWritten(const ChangeSummary& change, const PassRecord& record) {
    return record.outcome == PassOutcome::Written ||
           (change.ended && record.outcome == PassOutcome::Planned);
}

// What tells one file from another across changes: its identity where the system gives one,
// else its path.
struct FileKey {
    FileIdentity identity;
    std::string path;
    friend bool operator==(const FileKey&, const FileKey&) = default;
};
FileKey KeyOf(const PassRecord& record) {
    if (record.before.identity.known()) return {record.before.identity, {}};
    return {{}, record.path};
}
struct KeyHash {
    std::size_t operator()(const FileKey& key) const {
        return std::hash<std::uint64_t>()(key.identity.inode * 31 + key.identity.device) ^
               std::hash<std::string>()(key.path);
    }
};
// The later changes over a file: the newest that surely wrote it, and those newer than it that
// were cut short. These recorded their files a batch ahead of their writes: whether one wrote
// this file is told by what the file holds, against its record.
struct Writers {
    std::vector<std::pair<ChangeId, PassRecord>> unsure;  // newest first
    std::optional<ChangeId> sure;
};
using LaterWriters = std::unordered_map<FileKey, Writers, KeyHash>;

// The later changes that still stand over `change`'s files: neither taken back, nor undos of
// changes at or after it (which only brought back what `change` left).
LaterWriters LaterWritersOf(const History& history, const std::vector<ChangeSummary>& changes,
                            ChangeId change) {
    LaterWriters writers;
    for (const ChangeSummary& later : changes) {  // newest first
        if (later.id <= change || later.undoneBy) continue;
        if (later.header.undoes && *later.header.undoes >= change) continue;
        for (PassRecord& record : history.Files(later.id)) {
            if (record.outcome == PassOutcome::NotWritten) continue;
            Writers& file = writers[KeyOf(record)];
            if (file.sure) continue;
            if (SaysWritten(later, record)) {
                file.sure = later.id;
            } else {
                file.unsure.emplace_back(later.id, std::move(record));
            }
        }
    }
    return writers;
}

// The later change that wrote the file and still stands, if any.
std::optional<ChangeId> WrittenSinceBy(const Writers& writers, const std::string& path,
                                       const FileSystem& fileSystem) {
    if (writers.unsure.empty()) return writers.sure;
    const FileState now = fileSystem.ReadState(path);
    for (const auto& [change, record] : writers.unsure) {
        if (!now.ok() || CompareWithRecord(record, now) != HeldNow::Before) return change;
    }
    return writers.sure;
}

// The files of `records` that `read` names, each read once and handed to `check` with its
// number: a change cut short of a million files is a million readings, spread over a few
// threads where the file system lends instances of its own, each thread through its own and
// taking consecutive records. `check` touches only what belongs to the record it is given.
constexpr std::size_t kReadOverThreadsFrom = 2048;
constexpr unsigned kMostReaders = 8;
constexpr std::size_t kStretch = 64;

void ReadFiles(const std::vector<PassRecord>& records, const std::vector<std::size_t>& read,
               const FileSystem& fileSystem,
               const std::function<void(std::size_t, const FileState&)>& check,
               const std::atomic<bool>* stop = nullptr) {
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    std::vector<std::unique_ptr<FileSystem>> readers;
    const unsigned threads = std::min(std::thread::hardware_concurrency(), kMostReaders);
    if (read.size() >= kReadOverThreadsFrom && threads >= 2) {
        for (unsigned i = 0; i < threads; ++i) {
            std::unique_ptr<FileSystem> reader = fileSystem.Another();
            if (!reader) break;
            readers.push_back(std::move(reader));
        }
    }
    if (readers.size() < 2) {
        for (const std::size_t i : read) {
            if (stopped()) return;
            check(i, fileSystem.ReadState(records[i].path));
        }
        return;
    }
    WorkerPool pool(readers.size());
    pool.Start(read.size(), kStretch, [&](std::size_t worker, std::size_t item) {
        if (stopped()) return;
        const std::size_t i = read[item];
        check(i, readers[worker]->ReadState(records[i].path));
    });
    while (!pool.WaitFor(std::chrono::seconds(1))) {
    }
}

// Which files of `change` an undo of it that was cut short put back, by their number among its
// records: surely where such an undo says that it wrote them; maybe where it never said (it was
// killed before its end) or where it was itself partly undone since, which the file then tells.
// Empty where no such undo stands.
enum class PutBack : std::uint8_t { No, Maybe, Surely };

std::vector<PutBack> PutBackByUndosCutShort(const History& history,
                                            const std::vector<ChangeSummary>& changes,
                                            const ChangeSummary& change,
                                            const std::vector<PassRecord>& records) {
    std::vector<PutBack> putBack;
    if (records.empty()) return putBack;
    for (const ChangeSummary& undo : changes) {
        if (undo.header.undoes != change.id || undo.id <= change.id || undo.undoneBy) continue;
        if (putBack.empty()) putBack.assign(records.size(), PutBack::No);
        const bool trusted = !undo.partlyUndoneBy;
        std::vector<PassRecord> undone = history.Files(undo.id);
        // The undo went over the change's files in their order: each of its records is found
        // past the one before, a million of them in one walk. Where one is not (a history
        // written otherwise), the rest are looked up by their paths.
        std::size_t next = 0;
        std::unordered_map<std::string_view, std::size_t> byPath;
        for (const PassRecord& record : undone) {
            if (record.outcome == PassOutcome::NotWritten) continue;
            std::size_t i = next;
            if (byPath.empty()) {
                while (i < records.size() && records[i].path != record.path) ++i;
                if (i == records.size()) {
                    for (std::size_t j = 0; j < records.size(); ++j) {
                        byPath.emplace(records[j].path, j);
                    }
                }
            }
            if (!byPath.empty()) {
                const auto found = byPath.find(record.path);
                if (found == byPath.end()) continue;
                i = found->second;
            }
            next = i + 1;
            const PutBack put =
                trusted && SaysWritten(undo, record) ? PutBack::Surely : PutBack::Maybe;
            putBack[i] = std::max(putBack[i], put);
        }
        DropOnSpareThread(std::move(undone));
    }
    return putBack;
}

// Of an undo, the files that a later undo of the same change says it wrote: that one found them
// not yet put back, so that this undo never wrote them (it was cut short first) or its write
// there was taken back since. They are none of this undo's any more.
struct Rewritten {
    std::vector<std::vector<PassRecord>> records;
    std::unordered_set<std::string_view> paths;
};

Rewritten RewrittenByLaterUndos(const History& history, const std::vector<ChangeSummary>& changes,
                                const ChangeSummary& undo) {
    Rewritten rewritten;
    if (!undo.header.undoes) return rewritten;
    std::vector<const ChangeSummary*> later;
    for (const ChangeSummary& other : changes) {
        if (other.id > undo.id && !other.undoneBy && other.header.undoes == undo.header.undoes) {
            later.push_back(&other);
            rewritten.records.push_back(history.Files(other.id));
        }
    }
    for (std::size_t i = 0; i < later.size(); ++i) {
        for (const PassRecord& record : rewritten.records[i]) {
            if (SaysWritten(*later[i], record)) rewritten.paths.insert(record.path);
        }
    }
    return rewritten;
}

}  // namespace

HeldNow CompareWithRecord(const PassRecord& record, const FileState& now) {
    return record.write.kind == ChangeKind::Times ? CompareTimes(record, now)
                                                  : CompareAttributes(record, now);
}

std::size_t WrittenFiles(const ChangeSummary& change, const std::vector<PassRecord>& records,
                         const FileSystem& fileSystem, const std::atomic<bool>* stop) {
    std::size_t written = 0;
    std::vector<std::size_t> unsaid;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].outcome == PassOutcome::NotWritten) continue;
        if (SaysWritten(change, records[i])) {
            ++written;
        } else {
            unsaid.push_back(i);
        }
    }
    std::vector<std::uint8_t> holdsWritten(records.size(), 0);
    ReadFiles(
        records, unsaid, fileSystem,
        [&](std::size_t i, const FileState& now) {
            holdsWritten[i] = now.ok() && CompareWithRecord(records[i], now) == HeldNow::Written;
        },
        stop);
    return written + static_cast<std::size_t>(
                         std::count(holdsWritten.begin(), holdsWritten.end(), std::uint8_t{1}));
}

bool CanUndo(const ChangeSummary& change) { return !change.undoneBy && !change.running; }

std::optional<ChangeSummary> NewestStanding(const History& history) {
    const std::vector<ChangeSummary> changes = history.Changes();
    for (const ChangeSummary& change : changes) {
        if (!CanUndo(change)) continue;
        if (change.header.undoes) {
            const auto taken = std::find_if(
                changes.begin(), changes.end(),
                [&](const ChangeSummary& other) { return other.id == *change.header.undoes; });
            if (taken != changes.end() && taken->partlyUndoneBy && CanUndo(*taken)) return *taken;
        }
        return change;
    }
    return std::nullopt;
}

std::optional<UndoPlan> PlanUndo(const History& history, ChangeId change,
                                 const FileSystem& fileSystem) {
    const std::vector<ChangeSummary> changes = history.Changes();
    const auto found =
        std::find_if(changes.begin(), changes.end(),
                     [change](const ChangeSummary& summary) { return summary.id == change; });
    if (found == changes.end() || !CanUndo(*found)) return std::nullopt;
    UndoPlan plan;
    plan.change = *found;
    const ChangeKind kind = plan.change.header.kind;
    const LaterWriters writers = LaterWritersOf(history, changes, change);
    std::vector<PassRecord> records = history.Files(change);
    if (records.size() < plan.change.files) plan.unreadable = plan.change.files - records.size();
    // Room for every file at once, a million maybe: the room never used is never touched.
    plan.toPutBack.reserve(records.size());
    // Which files to put back and which to leave alone, found before any of them is read:
    // those that a later change wrote again stand as it left them, and those that the change
    // said it wrote are put back, should they still hold what it left them (the pass checks).
    // The files that an undo of it cut short put back are back, whatever came to them since:
    // they are none of this undo's.
    enum class Verdict : std::uint8_t { Skip, PutBack, NewerChange, ChangedSince, Back };
    std::vector<Verdict> verdicts(records.size(), Verdict::Skip);
    std::vector<ChangeId> newer;
    std::vector<std::size_t> toRead;
    const std::vector<PutBack> putBack =
        PutBackByUndosCutShort(history, changes, plan.change, records);
    const auto putBackOf = [&putBack](std::size_t i) {
        return putBack.empty() ? PutBack::No : putBack[i];
    };
    Rewritten rewritten = RewrittenByLaterUndos(history, changes, plan.change);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PassRecord& record = records[i];
        if (record.outcome == PassOutcome::NotWritten) continue;
        if (putBackOf(i) == PutBack::Surely) {
            verdicts[i] = Verdict::Back;
            continue;
        }
        if (!rewritten.paths.empty() && rewritten.paths.contains(record.path)) continue;
        if (!writers.empty()) {
            if (const auto later = writers.find(KeyOf(record)); later != writers.end()) {
                if (const auto writer = WrittenSinceBy(later->second, record.path, fileSystem)) {
                    verdicts[i] = Verdict::NewerChange;
                    newer.push_back(*writer);
                    continue;
                }
            }
        }
        verdicts[i] = Verdict::PutBack;
        if (!SaysWritten(plan.change, record) || putBackOf(i) == PutBack::Maybe) {
            toRead.push_back(i);
        }
    }
    // Of a change cut short, what each file it never said it wrote holds now tells whether it
    // wrote it: one that holds what it held before is not the undo's, one that holds neither
    // was changed by another program since, one that cannot be read is left to the pass. One
    // that an undo cut short may have put back is back where it holds what the change found.
    ReadFiles(records, toRead, fileSystem, [&](std::size_t i, const FileState& now) {
        if (!now.ok()) return;
        if (putBackOf(i) == PutBack::Maybe &&
            HoldsAsFound(records[i].before, records[i].after, now)) {
            verdicts[i] = Verdict::Back;
            return;
        }
        if (SaysWritten(plan.change, records[i])) return;
        switch (CompareWithRecord(records[i], now)) {
            case HeldNow::Before:
                verdicts[i] = Verdict::Skip;
                break;
            case HeldNow::Neither:
                verdicts[i] = Verdict::ChangedSince;
                break;
            case HeldNow::Written:
                records[i].after = now;
                break;
        }
    });
    CommonFolderFinder folder;
    auto newerChange = newer.begin();
    for (std::size_t i = 0; i < records.size(); ++i) {
        PassRecord& record = records[i];
        switch (verdicts[i]) {
            case Verdict::Skip:
                break;
            case Verdict::Back:
                ++plan.alreadyBack;
                break;
            case Verdict::NewerChange:
                plan.leftAlone.push_back(
                    {std::move(record.path), FileFailure::None, true, *newerChange++, {}});
                break;
            case Verdict::ChangedSince:
                plan.leftAlone.push_back(
                    {std::move(record.path), FileFailure::None, true, std::nullopt, {}});
                break;
            case Verdict::PutBack:
                folder.Add(record.path);
                plan.toPutBack.push_back(UndoFile(kind, std::move(record.path),
                                                  record.before.identity, record.before,
                                                  record.after));
                break;
        }
    }
    plan.folder = folder.Result();
    // A million records, their paths gone to the plan, are freed without the plan waiting.
    DropOnSpareThread(std::move(records));
    if (!rewritten.records.empty()) DropOnSpareThread(std::move(rewritten.records));
    return plan;
}

}  // namespace tavorel
