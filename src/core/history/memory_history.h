#pragma once

// A history kept in memory only, for as long as the program runs: where the one on disk cannot
// be written and the user chose to go on without it, and in tests.

#include <map>

#include "core/history/history.h"

namespace tavorel {

class MemoryHistory : public History {
  public:
    // Fewer files than on disk: each record is held in memory.
    explicit MemoryHistory(HistoryBounds bounds = {1000, 200'000, std::uint64_t{256} << 20})
        : bounds_(bounds) {}

    [[nodiscard]] std::optional<ChangeId> Begin(const ChangeHeader& header) override;
    [[nodiscard]] bool Record(ChangeId change, const std::vector<PassRecord>& records) override;
    void Finish(ChangeId change,
                const std::vector<std::pair<std::size_t, PassRecord>>& updates) override;
    void Forget(ChangeId change) override { changes_.erase(change); }
    void MarkUndone(ChangeId undone, ChangeId undo) override;
    void MarkNoticed(ChangeId change) override;
    [[nodiscard]] std::vector<ChangeSummary> Changes() const override;
    [[nodiscard]] std::vector<PassRecord> Files(ChangeId change) const override;
    [[nodiscard]] std::vector<PassRecord> FirstFiles(ChangeId change,
                                                     std::size_t most) const override;
    [[nodiscard]] HistoryBounds Bounds() const override { return bounds_; }

  private:
    struct Stored {
        ChangeSummary summary;
        std::vector<PassRecord> records;
    };
    void DropOldest();

    HistoryBounds bounds_;
    std::map<ChangeId, Stored> changes_;
    ChangeId next_ = 1;
};

// Now, as a UTC file time.
[[nodiscard]] FILETIME FileTimeNow();

}  // namespace tavorel
