#include "core/history/beginning_journal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/history/memory_history.h"
#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

const FileTimes kFound{At(100), At(200), At(300)};
const FileTimes kWritten{At(500), At(600), At(700)};
const ChangeHeader kHeader{ChangeKind::Times, "Dates et heures", "/d", ChangeId{3}};
const auto kAlways = [](std::size_t) { return true; };

// A history on a disk that takes nothing: no change can be begun.
class FullHistory : public MemoryHistory {
  public:
    std::optional<ChangeId> Begin(const ChangeHeader& /*header*/) override { return std::nullopt; }
    bool Record(ChangeId change, const std::vector<PassRecord>& records) override {
        ++records_;
        return MemoryHistory::Record(change, records);
    }
    std::atomic<int> records_ = 0;
};

class BeginningJournalTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs_;
    std::vector<PassFile> files_;

    // `count` files in /d, or only their names where `made` is false.
    void Files(std::size_t count, bool made = true) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path = "/d/f" + std::to_string(i);
            if (made) fs_.Add(path, kFound, 0);
            files_.push_back({path, {}, std::nullopt, std::nullopt});
        }
    }
    PassResult Run(PassJournal& journal) {
        return RunPass(fs_, files_, PassWrite::Times(TimesChange::Exactly(kWritten)), kAlways,
                       journal);
    }
};

// Over two batches, every record in the one change begun, which the journal then names.
TEST_F(BeginningJournalTest, ThePassIsRecordedIntoTheChangeItBegan) {
    Files(1500);
    MemoryHistory history;
    BeginningJournal journal(history, kHeader);
    const PassResult result = Run(journal);
    EXPECT_FALSE(result.journalFailed);
    EXPECT_EQ(result.change.files.size(), 1500u);
    const std::vector<ChangeSummary> changes = history.Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(journal.change(), changes[0].id);
    EXPECT_FALSE(journal.beginFailed());
    EXPECT_EQ(changes[0].header.label, kHeader.label);
    EXPECT_EQ(changes[0].header.folder, kHeader.folder);
    EXPECT_EQ(changes[0].header.undoes, kHeader.undoes);
    EXPECT_EQ(history.Files(changes[0].id).size(), 1500u);
}

// The files are read while the change is begun, but none is written: the pass stops before its
// first file, as where a record cannot be kept, and the window can tell why.
TEST_F(BeginningJournalTest, AChangeThatCannotBeBegunStopsThePassBeforeItsFirstFile) {
    Files(300);
    FullHistory history;
    BeginningJournal journal(history, kHeader);
    const PassResult result = Run(journal);
    EXPECT_TRUE(result.journalFailed);
    EXPECT_EQ(result.done, 0u);
    EXPECT_TRUE(result.change.files.empty());
    EXPECT_EQ(fs_.files["/d/f0"].times, kFound);
    EXPECT_TRUE(journal.beginFailed());
    EXPECT_FALSE(journal.change().has_value());
    EXPECT_EQ(history.records_, 0);
}

// Nothing to record (no file could be read): the change begun is no change to undo.
TEST_F(BeginningJournalTest, APassThatWritesNothingLeavesNoChange) {
    Files(3, false);
    MemoryHistory history;
    BeginningJournal journal(history, kHeader);
    const PassResult result = Run(journal);
    EXPECT_EQ(result.failures.size(), 3u);
    EXPECT_TRUE(history.Changes().empty());
    EXPECT_FALSE(journal.beginFailed());
}

}  // namespace
}  // namespace tavorel
