#pragma once

// The history of the program's changes. Every command's files are recorded in it before they
// are written (through a pass's journal, core/folder_pass.h), and it outlives the program, so
// that any change, not only the last one, can be found and taken back: after a restart, and
// after a crash that cut a change short. Undoing a change is itself a change of the history.
//
// A history is used by one thread at a time; a pass records its batches from a thread of its
// own while the window waits for the pass (core/folder_pass.h). Two processes may share one
// history: the implementation keeps them apart.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/folder_pass.h"
#include "core/commands/last_change.h"
#include "core/history/change_id.h"
#include "core/time/file_time.h"

namespace tavorel {

enum class ChangeState {
    Done,          // « faite »
    Interrupted,   // « interrompue »: its end was never recorded
    Undone,        // « défaite »
    PartlyUndone,  // « défaite en partie »: an undo cut short put back some of its files
};

// What a change is, as it begins.
struct ChangeHeader {
    ChangeKind kind = ChangeKind::Times;
    // As the history shows it: « Dates et heures », « Attributs », « Règle : … », « Défaire … ».
    std::string label;
    // The folder of its files, as the system names it.
    std::string folder;
    // An undo: the change it takes back.
    std::optional<ChangeId> undoes;
};

struct ChangeSummary {
    ChangeId id = 0;
    ChangeHeader header;
    FILETIME started{};
    std::optional<FILETIME> ended;
    // The files recorded, written or not.
    std::size_t files = 0;
    // The undo that took it back, while that undo stands (core/history/undo_states.h).
    std::optional<ChangeId> undoneBy;
    // Not taken back, but an undo of it that was cut short (stopped, killed) and still stands
    // put back some of its files: the newest such undo. The change can be undone again.
    std::optional<ChangeId> partlyUndoneBy;
    // Still being written, by a process that runs: neither interrupted nor to be undone yet.
    bool running = false;
    // Whether the user was told of it as an interrupted change.
    bool noticed = false;

    [[nodiscard]] ChangeState State() const {
        if (undoneBy) return ChangeState::Undone;
        if (partlyUndoneBy) return ChangeState::PartlyUndone;
        return ended ? ChangeState::Done : ChangeState::Interrupted;
    }
};

// What the history keeps at most; the oldest whole changes are dropped to stay within them.
struct HistoryBounds {
    std::size_t changes = 1000;
    std::size_t files = 2'000'000;
    std::uint64_t bytes = std::uint64_t{256} << 20;
};

class History {
  public:
    virtual ~History() = default;

    // A new change, before any of its files is written; nothing where the history cannot be
    // written (a full disk, a read-only home, a database that another process holds too long).
    [[nodiscard]] virtual std::optional<ChangeId> Begin(const ChangeHeader& header) = 0;
    // The change's next records, numbered on from 0; true once they are on the disk for good.
    [[nodiscard]] virtual bool Record(ChangeId change, const std::vector<PassRecord>& records) = 0;
    // The change's end, with the records whose outcome differs from what was recorded.
    virtual void Finish(ChangeId change,
                        const std::vector<std::pair<std::size_t, PassRecord>>& updates) = 0;
    // A change that wrote no file after all: it is no change to undo.
    virtual void Forget(ChangeId change) = 0;
    // `undone` was taken back by `undo`, which went over all its files: it stands again once
    // `undo` is taken back in turn (Changes() settles which stand, core/history/undo_states.h).
    // An undo cut short is marked nowhere: it stands over part of the change's files.
    virtual void MarkUndone(ChangeId undone, ChangeId undo) = 0;
    // The user was told of this interrupted change.
    virtual void MarkNoticed(ChangeId change) = 0;

    // Newest first, each one's undos settled (SettleUndos).
    [[nodiscard]] virtual std::vector<ChangeSummary> Changes() const = 0;
    // The change's records, in their order.
    [[nodiscard]] virtual std::vector<PassRecord> Files(ChangeId change) const = 0;
    // The first `most` of them: what a list shows of a change of a million files.
    [[nodiscard]] virtual std::vector<PassRecord> FirstFiles(ChangeId change,
                                                             std::size_t most) const {
        std::vector<PassRecord> records = Files(change);
        if (records.size() > most) records.resize(most);
        return records;
    }

    // What the history could not keep when it was opened (a damaged database moved aside), in
    // French, to be said once; empty where all went well.
    [[nodiscard]] virtual std::string OpeningNotice() const { return {}; }
    // What it keeps at most.
    [[nodiscard]] virtual HistoryBounds Bounds() const { return {}; }
};

// A pass's journal that records into one change of a history; a pass that wrote nothing
// leaves none.
class HistoryJournal : public PassJournal {
  public:
    HistoryJournal(History& history, ChangeId change) : history_(history), change_(change) {}
    [[nodiscard]] bool Record(const std::vector<PassRecord>& batch) override {
        if (!history_.Record(change_, batch)) return false;
        recorded_ += batch.size();
        return true;
    }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        std::size_t notWritten = 0;
        for (const auto& update : updates) {
            if (update.second.outcome == PassOutcome::NotWritten) ++notWritten;
        }
        if (notWritten == recorded_) return history_.Forget(change_);
        history_.Finish(change_, updates);
    }

  private:
    History& history_;
    ChangeId change_;
    std::size_t recorded_ = 0;
};

}  // namespace tavorel
