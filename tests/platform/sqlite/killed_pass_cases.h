#pragma once

// Where a pass is killed outright, on each system: the child that writes the change kills itself
// at a given point, after some files or inside the journal's record of a batch, and the next
// start counts what it wrote.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

#include "core/history/history.h"

namespace tavorel {

struct KillCase {
    const char* name;
    std::size_t files;
    std::size_t killAfterFile;  // 0: not there
    std::size_t killInBatch;    // 1-based; 0: not there
    std::size_t written;        // what the next start counts
    // The kill came while the files of a batch were being written over threads, or while the
    // files of the batch before were being written: any number of them, up to `written` (and
    // at least `killAfterFile`).
    bool atMost = false;
};

inline void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

inline constexpr KillCase kKillCases[] = {
    {"after_the_first_file", 100, 1, 0, 1},
    {"inside_the_first_batch", 100, 40, 0, 40},
    // The second batch, of 2048 files, written over threads: the kill comes in the middle of
    // it or at its end, before the third.
    {"in_the_second_batch", 3100, 1500, 0, 3072, true},
    {"while_the_second_batch_is_recorded", 1500, 0, 2, 1024, true},
    {"while_the_first_batch_is_recorded", 100, 0, 1, 0},
};

// The history's own journal of the pass, which kills the process it runs in outright (SIGKILL,
// TerminateProcess), inside the record of the batch numbered `killIn` (1-based; 0: never).
class KilledJournal : public PassJournal {
  public:
    KilledJournal(History& history, ChangeId id, std::size_t killIn, void (*killThisProcess)())
        : inner_(history, id), killIn_(killIn), killThisProcess_(killThisProcess) {}
    bool Record(const std::vector<PassRecord>& batch) override {
        if (++batches_ == killIn_) killThisProcess_();
        return inner_.Record(batch);
    }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        inner_.Finish(updates);
    }

  private:
    HistoryJournal inner_;
    std::size_t killIn_;
    void (*killThisProcess_)();
    std::size_t batches_ = 0;
};

// What the next start finds of the change a pass killed at `c` left: interrupted, no longer
// running, and `written`, the files the history counts as written, as many as the case says.
inline void ExpectKilledChange(const KillCase& c, const ChangeSummary& change,
                               std::size_t written) {
    EXPECT_EQ(change.State(), ChangeState::Interrupted);
    EXPECT_FALSE(change.running);
    if (c.atMost) {
        EXPECT_LE(written, c.written);
        EXPECT_GE(written, c.killAfterFile);
    } else {
        EXPECT_EQ(written, c.written);
    }
}

}  // namespace tavorel
