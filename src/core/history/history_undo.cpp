#include "history_undo.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

}  // namespace

HeldNow CompareWithRecord(const PassRecord& record, const FileState& now) {
    return record.write.kind == ChangeKind::Times ? CompareTimes(record, now)
                                                  : CompareAttributes(record, now);
}

std::size_t WrittenFiles(const ChangeSummary& change, const std::vector<PassRecord>& records,
                         const FileSystem& fileSystem) {
    std::size_t written = 0;
    for (const PassRecord& record : records) {
        if (record.outcome == PassOutcome::NotWritten) continue;
        if (SaysWritten(change, record)) {
            ++written;
            continue;
        }
        const FileState now = fileSystem.ReadState(record.path);
        if (now.ok() && CompareWithRecord(record, now) == HeldNow::Written) ++written;
    }
    return written;
}

bool CanUndo(const ChangeSummary& change) { return !change.undoneBy && !change.running; }

std::optional<ChangeSummary> NewestStanding(const History& history) {
    for (const ChangeSummary& change : history.Changes()) {
        if (CanUndo(change)) return change;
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
    CommonFolderFinder folder;
    for (PassRecord& record : records) {
        if (record.outcome == PassOutcome::NotWritten) continue;
        if (!writers.empty()) {
            if (const auto later = writers.find(KeyOf(record)); later != writers.end()) {
                if (const auto writer = WrittenSinceBy(later->second, record.path, fileSystem)) {
                    plan.leftAlone.push_back({record.path, FileFailure::None, true, *writer, {}});
                    continue;
                }
            }
        }
        if (!SaysWritten(plan.change, record)) {
            const FileState now = fileSystem.ReadState(record.path);
            if (now.ok()) {
                const HeldNow held = CompareWithRecord(record, now);
                if (held == HeldNow::Before) continue;
                if (held == HeldNow::Neither) {
                    plan.leftAlone.push_back(
                        {record.path, FileFailure::None, true, std::nullopt, {}});
                    continue;
                }
                record.after = now;
            }
        }
        folder.Add(record.path);
        plan.toPutBack.push_back(UndoFile(kind, std::move(record.path), record.before.identity,
                                          record.before, record.after));
    }
    plan.folder = folder.Result();
    return plan;
}

}  // namespace tavorel
