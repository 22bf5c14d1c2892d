#pragma once

// A pass's journal whose change is begun on a thread of its own as soon as the journal is made,
// while the pass reads its first files: the change's first commit, which may wait for the disk
// or drop the history's oldest changes, then no longer comes before the pass's first reading.
// Its first records wait for it. Where it could not be begun, no record is kept and the pass
// stops before its first file, as where a record cannot be kept.
//
// Thread contract: made and destroyed on the pass's thread; Record and Finish are called as
// PassJournal says, and touch the history only once the change's beginning has ended.

#include <optional>
#include <utility>
#include <vector>

#include "core/commands/folder_pass.h"
#include "core/commands/spare_threads.h"
#include "core/history/history.h"

namespace tavorel {

class BeginningJournal : public PassJournal {
  public:
    BeginningJournal(History& history, const ChangeHeader& header);

    [[nodiscard]] bool Record(const std::vector<PassRecord>& batch) override;
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override;

    // Once the pass has ended: the change begun, or none where it could not be.
    [[nodiscard]] std::optional<ChangeId> change() const { return change_; }
    // The change could not be begun (the pass then wrote nothing).
    [[nodiscard]] bool beginFailed() const { return begun_ && !change_; }

  private:
    // Waits for the change's beginning, once; false where it failed.
    bool Begun();

    History& history_;
    SpareTask<std::optional<ChangeId>> beginning_;
    bool begun_ = false;
    std::optional<ChangeId> change_;
    std::optional<HistoryJournal> journal_;
};

}  // namespace tavorel
