#include "history_undo.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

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

// What tells one file from another across changes: its identity where the system gives one.
using FileKey = std::pair<FileIdentity, std::string>;
FileKey KeyOf(const PassRecord& record) {
    if (record.before.identity.known()) return {record.before.identity, {}};
    return {{}, record.path};
}
struct KeyOrder {
    bool operator()(const FileKey& a, const FileKey& b) const {
        const auto tie = [](const FileKey& key) {
            return std::tie(key.first.device, key.first.inode, key.second);
        };
        return tie(a) < tie(b);
    }
};

// The later changes that still stand over `change`'s files: neither taken back, nor undos of
// changes at or after it (which only brought back what `change` left).
std::map<FileKey, ChangeId, KeyOrder> LaterWriters(const History& history,
                                                   const std::vector<ChangeSummary>& changes,
                                                   ChangeId change) {
    std::map<FileKey, ChangeId, KeyOrder> writers;
    for (const ChangeSummary& later : changes) {  // newest first
        if (later.id <= change || later.undoneBy) continue;
        if (later.header.undoes && *later.header.undoes >= change) continue;
        for (const PassRecord& record : history.Files(later.id)) {
            if (record.outcome == PassOutcome::NotWritten) continue;
            writers.emplace(KeyOf(record), later.id);
        }
    }
    return writers;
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
    UndoPlan plan;
    bool found = false;
    for (const ChangeSummary& summary : changes) {
        if (summary.id == change) {
            plan.change = summary;
            found = true;
        }
    }
    if (!found || !CanUndo(plan.change)) return std::nullopt;
    plan.toPutBack.kind = plan.change.header.kind;
    const auto writers = LaterWriters(history, changes, change);
    std::vector<PassRecord> records = history.Files(change);
    if (records.size() < plan.change.files) plan.unreadable = plan.change.files - records.size();
    for (PassRecord& record : records) {
        if (record.outcome == PassOutcome::NotWritten) continue;
        if (const auto writer = writers.find(KeyOf(record)); writer != writers.end()) {
            plan.leftAlone.push_back({record.path, FileFailure::None, true, writer->second, {}});
            continue;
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
        plan.toPutBack.files.push_back(
            {std::move(record.path), record.before.identity, record.before, record.after});
    }
    return plan;
}

}  // namespace tavorel
