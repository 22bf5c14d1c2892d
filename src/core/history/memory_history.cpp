#include "memory_history.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "core/history/undo_states.h"

namespace tavorel {

FILETIME FileTimeNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return FileTimeFromTicks(
        static_cast<std::uint64_t>(ticks + kSecondsFrom1601To1970 * kTicksPerSecond));
}

std::optional<ChangeId> MemoryHistory::Begin(const ChangeHeader& header) {
    const ChangeId id = next_++;
    Stored& stored = changes_[id];
    stored.summary.id = id;
    stored.summary.header = header;
    stored.summary.started = FileTimeNow();
    DropOldest();
    return id;
}

bool MemoryHistory::Record(ChangeId change, const std::vector<PassRecord>& records) {
    const auto found = changes_.find(change);
    if (found == changes_.end()) return false;
    Stored& stored = found->second;
    stored.records.insert(stored.records.end(), records.begin(), records.end());
    stored.summary.files = stored.records.size();
    return true;
}

void MemoryHistory::Finish(ChangeId change,
                           const std::vector<std::pair<std::size_t, PassRecord>>& updates) {
    const auto found = changes_.find(change);
    if (found == changes_.end()) return;
    Stored& stored = found->second;
    for (const auto& [number, record] : updates) {
        if (number < stored.records.size()) stored.records[number] = record;
    }
    stored.summary.ended = FileTimeNow();
    DropOldest();
}

void MemoryHistory::MarkUndone(ChangeId undone, ChangeId undo) {
    if (const auto found = changes_.find(undone); found != changes_.end()) {
        found->second.summary.undoneBy = undo;
    }
}

void MemoryHistory::MarkNoticed(ChangeId change) {
    if (const auto found = changes_.find(change); found != changes_.end()) {
        found->second.summary.noticed = true;
    }
}

std::vector<ChangeSummary> MemoryHistory::Changes() const {
    std::vector<ChangeSummary> summaries;
    summaries.reserve(changes_.size());
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        summaries.push_back(it->second.summary);
    }
    SettleUndos(summaries);
    return summaries;
}

std::vector<PassRecord> MemoryHistory::Files(ChangeId change) const {
    const auto found = changes_.find(change);
    return found == changes_.end() ? std::vector<PassRecord>{} : found->second.records;
}

std::vector<PassRecord> MemoryHistory::FirstFiles(ChangeId change, std::size_t most) const {
    const auto found = changes_.find(change);
    if (found == changes_.end()) return {};
    const std::vector<PassRecord>& records = found->second.records;
    return {records.begin(),
            records.begin() + static_cast<std::ptrdiff_t>(std::min(most, records.size()))};
}

// The newest change is kept whatever its size: it is the one being written.
void MemoryHistory::DropOldest() {
    const auto files = [this] {
        return std::accumulate(
            changes_.begin(), changes_.end(), std::size_t{0},
            [](std::size_t sum, const auto& entry) { return sum + entry.second.records.size(); });
    };
    while (changes_.size() > 1 && (changes_.size() > bounds_.changes || files() > bounds_.files)) {
        changes_.erase(changes_.begin());
    }
}

}  // namespace tavorel
