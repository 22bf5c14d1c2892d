#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <span>

#include "core/commands/folder_pass.h"
#include "core/history/history_undo.h"
#include "core/history/memory_history.h"
#include "core/history/record_codec.h"
#include "core/history/undo_states.h"
#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

FileTimes Times(std::int64_t creation, std::int64_t access, std::int64_t write) {
    return {At(creation), At(access), At(write)};
}

TimesChange AllThree(std::int64_t creation, std::int64_t access, std::int64_t write) {
    return TimesChange::Exactly(Times(creation, access, write));
}

std::vector<PassFile> Files(std::initializer_list<const char*> paths) {
    std::vector<PassFile> files;
    for (const char* path : paths) files.push_back({path, {}, std::nullopt, std::nullopt});
    return files;
}

const auto kAlways = [](std::size_t) { return true; };

// Records, encoded and read back: every field survives, and bytes that are not a record are
// refused rather than read as one.
PassRecord SampleRecord() {
    PassRecord record;
    record.path = std::string("/d/\xff\xfe name", 10);
    record.before = {{FileFailure::None, Times(100, 200, 300)},
                     {FileFailure::None, 1, 0444},
                     {0x0102030405060708u, 0x1112131415161718u}};
    record.before.times.times.beyondTicks = {1, 2, 99};
    record.write = PassWrite::Times(AllThree(500, 600, 700));
    record.write.times.creation.reset();
    record.write.times.beyondTicks = {0, 7, 8};
    record.after = record.before;
    record.after.times.times.lastWrite = At(700);
    record.outcome = PassOutcome::Written;
    return record;
}

bool SameRecord(const PassRecord& a, const PassRecord& b) {
    return a.path == b.path && a.outcome == b.outcome && a.before.identity == b.before.identity &&
           !StateDiffers(a.before, b.before) && !StateDiffers(a.after, b.after) &&
           a.write.kind == b.write.kind &&
           a.write.times.creation.has_value() == b.write.times.creation.has_value() &&
           a.write.times.lastAccess == b.write.times.lastAccess &&
           a.write.times.lastWrite == b.write.times.lastWrite &&
           a.write.times.beyondTicks == b.write.times.beyondTicks &&
           a.write.attributes == b.write.attributes &&
           a.write.exactAttributes.has_value() == b.write.exactAttributes.has_value();
}

TEST(HistoryRecords, ReadBackAsTheyWereWritten) {
    PassRecord times = SampleRecord();
    PassRecord attributes = SampleRecord();
    attributes.write = PassWrite::Undo(ChangeKind::Attributes);
    attributes.write.exactAttributes = AttributesReading{FileFailure::None, 3, 0640};
    attributes.outcome = PassOutcome::Planned;
    for (const PassRecord& record : {times, attributes}) {
        const auto read = DecodeRecord(EncodeRecord(record), record.path);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(SameRecord(*read, record));
        EXPECT_EQ(read->after.identity, record.before.identity);
    }
    const auto exact = DecodeRecord(EncodeRecord(attributes), "x")->write.exactAttributes;
    EXPECT_EQ(exact->value, 3u);
    EXPECT_EQ(exact->permissions, 0640u);
}

TEST(HistoryRecords, DamagedBytesAreNoRecord) {
    const std::string good = EncodeRecord(SampleRecord());
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const auto with = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const Damage damages[] = {
        {"empty", ""},
        {"cut_short", good.substr(0, good.size() - 1)},
        {"one_byte_more", good + "x"},
        {"unknown_version", with(0, 2)},
        {"unknown_kind", with(1, 2)},
        {"unknown_outcome", with(2, 3)},
        {"unknown_flag", with(3, 16)},
        {"times_and_exact_attributes", with(3, 15)},
        {"nanoseconds_past_the_tick", with(4 + 16 + 24, 100)},
    };
    for (const Damage& damage : damages) {
        EXPECT_FALSE(DecodeRecord(damage.bytes, "p").has_value()) << damage.name;
    }
}

// Batches of records, as the history stores a change's files: every record comes back with its
// path, in its order, whatever it shares with the one before.
std::vector<PassRecord> SampleBatch() {
    std::vector<PassRecord> records;
    PassRecord record = SampleRecord();
    for (int i = 0; i < 1000; ++i) {
        record.path = "/home/u/Photos/2024/IMG_" + std::to_string(10000 + i) + ".jpg";
        record.before.identity.inode += 1 + static_cast<std::uint64_t>(i % 3);
        record.after.identity = record.before.identity;
        record.before.times.times.lastWrite = At(1'700'000'000 + i * 7);
        record.after.times.times.lastWrite = At(700);
        records.push_back(record);
    }
    // Paths that share nothing, or all, with the one before; fields that all differ.
    PassRecord other = SampleRecord();
    other.write = PassWrite::Undo(ChangeKind::Attributes);
    other.write.exactAttributes = AttributesReading{FileFailure::None, 2, 0600};
    other.outcome = PassOutcome::NotWritten;
    for (const std::string& path :
         {std::string("/home/u/Photos/2024/IMG_10999.jpg"), std::string("/home/u/Photos"),
          std::string(), std::string("relative\xff\n name"), std::string(300, 'x')}) {
        other.path = path;
        other.before.identity.device ^= 0xFFFF0000FFFF0000u;
        records.push_back(other);
    }
    return records;
}

TEST(HistoryRecords, ABatchIsReadBackAsItWasWritten) {
    const std::vector<PassRecord> batch = SampleBatch();
    struct Case {
        const char* name;
        std::size_t records;
        std::size_t most;
    };
    const Case cases[] = {
        {"empty", 0, static_cast<std::size_t>(-1)},
        {"one", 1, static_cast<std::size_t>(-1)},
        {"all", batch.size(), static_cast<std::size_t>(-1)},
        {"the_first_none", batch.size(), 0},
        {"the_first_few", batch.size(), 3},
        {"all_but_the_last", batch.size(), batch.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::span<const PassRecord> records(batch.data(), c.records);
        std::string bytes;
        EncodeBatch(records, bytes);
        // Read after what the caller already holds.
        std::vector<PassRecord> read{SampleRecord()};
        ASSERT_TRUE(DecodeBatch(bytes, read, c.most));
        ASSERT_EQ(read.size(), 1 + std::min(c.records, c.most));
        for (std::size_t i = 1; i < read.size(); ++i) {
            EXPECT_TRUE(SameRecord(read[i], records[i - 1])) << i;
        }
    }
    // Files listed together share their folder, device and write: a few dozen bytes each.
    std::string bytes;
    EncodeBatch(std::span<const PassRecord>(batch.data(), 1000), bytes);
    EXPECT_LT(bytes.size(), 1000u * 48);
}

TEST(HistoryRecords, DamagedBatchesAreNoRecords) {
    const std::vector<PassRecord> batch = SampleBatch();
    std::string good;
    EncodeBatch(std::span<const PassRecord>(batch.data(), 4), good);
    const auto refused = [](const std::string& bytes) {
        std::vector<PassRecord> read{SampleRecord()};
        const bool decoded = DecodeBatch(bytes, read);
        return !decoded && read.size() == 1;
    };
    // Any byte changed, anywhere: the records after it would be read from it.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const char flip : {'\x01', '\x80'}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(bytes[at] ^ flip);
            EXPECT_TRUE(refused(bytes)) << at;
        }
    }
    // Bytes whose sum is right but that no batch holds.
    const auto sealed = [](std::string body) {
        const std::uint64_t sum = BatchSum(body);
        for (int i = 0; i < 8; ++i) body.push_back(static_cast<char>(sum >> (8 * i)));
        return body;
    };
    const std::string body = good.substr(0, good.size() - 8);
    ASSERT_FALSE(refused(sealed(body)));
    std::string pastTheEnd("\x01\x01\x00\x00", 4);
    for (int i = 0; i < 9; ++i) pastTheEnd += "\xFF" + std::string(15, '\x01');
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"empty", ""},
        {"cut_short", good.substr(0, good.size() - 1)},
        {"one_byte_more", good + "x"},
        {"sum_alone", sealed("")},
        {"unknown_version", sealed("\x02" + body.substr(1))},
        {"more_records_than_bytes", sealed(std::string("\x01\x7F", 2) + body.substr(2))},
        {"fewer_records_than_bytes", sealed(std::string("\x01\x03", 2) + body.substr(2))},
        {"a_record_cut_short", sealed(body.substr(0, body.size() - 1))},
        // The first path shares 1 byte with no path before it.
        {"more_shared_than_the_path_before", sealed(std::string("\x01\x01\x01\x01", 4) + "a")},
        // Fifteen bytes kept and fifteen given, nine times: past the record's end.
        {"fields_past_the_record", sealed(pastTheEnd)},
        // A record whose fields are no record: its version byte is 2, the rest kept (zeros).
        {"fields_of_no_record", sealed(std::string("\x01\x01\x00\x00\x01\x02\x00", 7))},
    };
    for (const Damage& damage : damages) {
        EXPECT_TRUE(refused(damage.bytes)) << damage.name;
    }
}

// A journal that checks, as each file is written, that the file's record was already kept. The
// pass records from a thread of its own while it writes: what both threads see is locked.
class CheckingJournal : public PassJournal {
  public:
    explicit CheckingJournal(MemoryFileSystem& fs) {
        fs.beforeWrite = [this](const std::string& path) {
            const std::lock_guard lock(mutex_);
            if (!recorded.contains(path)) writtenUnrecorded.push_back(path);
        };
    }
    bool Record(const std::vector<PassRecord>& batch) override {
        const std::lock_guard lock(mutex_);
        if (failAt && records.size() + batch.size() > *failAt) return false;
        batches.push_back(batch.size());
        for (const PassRecord& record : batch) {
            recorded.insert(record.path);
            records.push_back(record);
        }
        return true;
    }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        finished = true;
        for (const auto& [number, record] : updates) records.at(number) = record;
    }

    std::set<std::string> recorded;
    std::vector<std::string> writtenUnrecorded;
    std::vector<PassRecord> records;
    std::vector<std::size_t> batches;
    std::optional<std::size_t> failAt;
    bool finished = false;

  private:
    std::mutex mutex_;
};

class JournaledPassTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs_;
    std::vector<PassFile> files_;

    void AddFiles(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path = "/d/f" + std::to_string(i);
            fs_.Add(path, Times(100, 200, 300), 0);
            files_.push_back({path, {}, std::nullopt, std::nullopt});
        }
    }
};

TEST_F(JournaledPassTest, EveryFileIsRecordedBeforeItIsWritten) {
    AddFiles(3000);
    fs_.refused = {"/d/f5"};
    fs_.files["/d/f7"].times = Times(500, 600, 700);  // holds what the pass writes already
    CheckingJournal journal(fs_);
    const PassResult result =
        RunPass(fs_, files_, PassWrite::Times(AllThree(500, 600, 700)), kAlways, journal);
    EXPECT_TRUE(journal.writtenUnrecorded.empty());
    EXPECT_TRUE(journal.finished);
    EXPECT_FALSE(result.journalFailed);
    EXPECT_EQ(result.done, 3000u);
    EXPECT_EQ(result.change.files.size(), 2998u);
    // A first batch of what a commit's wait would write, then larger ones.
    ASSERT_EQ(journal.batches.size(), 2u);
    EXPECT_EQ(journal.batches.front(), 1024u);
    ASSERT_EQ(journal.records.size(), 3000u);
    EXPECT_EQ(journal.records[5].outcome, PassOutcome::NotWritten);
    EXPECT_EQ(journal.records[7].outcome, PassOutcome::NotWritten);
    EXPECT_EQ(journal.records[6].outcome, PassOutcome::Planned);
    EXPECT_EQ(journal.records[6].after.times.times, Times(500, 600, 700));
    EXPECT_EQ(journal.records[6].before.times.times, Times(100, 200, 300));
}

// The journal's commit waits for the disk; the pass's thread is the window's, which must keep
// answering meanwhile. Here the second batch's commit lasts until the progress, told again
// while it waits, asks to stop: none of that batch is written, and its records say so.
TEST_F(JournaledPassTest, AStopAskedWhileABatchIsRecordedWritesNoneOfIt) {
    AddFiles(3100);
    class HeldJournal : public CheckingJournal {
      public:
        using CheckingJournal::CheckingJournal;
        bool Record(const std::vector<PassRecord>& batch) override {
            if (!batches.empty()) released.get_future().wait();
            return CheckingJournal::Record(batch);
        }
        std::promise<void> released;
    } journal(fs_);
    std::size_t toldAgain = 0;
    const PassProgress goOn = [&](std::size_t done) {
        if (done < 1024) return true;
        if (++toldAgain == 1) return true;  // the 1024th file, as it is written
        // Told again while the next batch waits for its commit; and maybe again while the
        // change's end waits for its own, a stop already asked.
        if (toldAgain == 2) journal.released.set_value();
        return false;
    };
    const PassResult result =
        RunPass(fs_, files_, PassWrite::Times(AllThree(500, 600, 700)), goOn, journal);
    EXPECT_EQ(result.done, 1024u);
    EXPECT_EQ(result.change.files.size(), 1024u);
    EXPECT_TRUE(journal.finished);
    ASSERT_EQ(journal.records.size(), 1024u + 2048u);
    for (std::size_t i = 0; i < journal.records.size(); ++i) {
        const bool written = i < 1024;
        EXPECT_EQ(fs_.files[journal.records[i].path].times == Times(500, 600, 700), written) << i;
        EXPECT_EQ(journal.records[i].outcome != PassOutcome::NotWritten, written) << i;
    }
}

// The change's end is committed once the last file is written, a wait for the disk too: the
// progress is told again meanwhile. Here the commit lasts until it is.
TEST_F(JournaledPassTest, TheProgressIsToldAgainWhileTheChangesEndIsCommitted) {
    AddFiles(3);
    class HeldJournal : public CheckingJournal {
      public:
        using CheckingJournal::CheckingJournal;
        void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
            toldMeanwhile = released.get_future().wait_for(std::chrono::seconds(20)) ==
                            std::future_status::ready;
            CheckingJournal::Finish(updates);
        }
        std::promise<void> released;
        bool toldMeanwhile = false;
    } journal(fs_);
    std::size_t toldAtTheEnd = 0;
    const PassProgress goOn = [&](std::size_t done) {
        // The first time is the last file's, as it is written.
        if (done == files_.size() && ++toldAtTheEnd == 2) journal.released.set_value();
        return true;
    };
    const PassResult result =
        RunPass(fs_, files_, PassWrite::Times(AllThree(500, 600, 700)), goOn, journal);
    EXPECT_TRUE(journal.toldMeanwhile);
    EXPECT_TRUE(journal.finished);
    EXPECT_EQ(result.change.files.size(), 3u);
    EXPECT_EQ(journal.records.size(), 3u);
}

TEST_F(JournaledPassTest, WhatTheDiskKeptOtherwiseIsTheRecordsAfter) {
    AddFiles(3);
    fs_.evenSeconds = true;
    CheckingJournal journal(fs_);
    TimesChange change;
    change.lastWrite = At(701);
    (void)RunPass(fs_, files_, PassWrite::Times(change), kAlways, journal);
    ASSERT_EQ(journal.records.size(), 3u);
    EXPECT_EQ(journal.records[0].outcome, PassOutcome::Written);
    EXPECT_EQ(journal.records[0].after.times.times.lastWrite, At(700));
}

TEST_F(JournaledPassTest, AStoppedPassSaysWhatItNeverWrote) {
    AddFiles(200);
    CheckingJournal journal(fs_);
    const PassResult result = RunPass(
        fs_, files_, PassWrite::Attributes(1), [](std::size_t done) { return done < 10; }, journal);
    EXPECT_EQ(result.done, 10u);
    std::size_t written = 0;
    for (const PassRecord& record : journal.records) {
        if (record.outcome == PassOutcome::Written) ++written;
        EXPECT_NE(record.outcome, PassOutcome::Planned) << record.path;
    }
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(fs_.files["/d/f10"].attributes, 0u);
}

TEST_F(JournaledPassTest, AJournalThatFailsStopsThePassBeforeItsFiles) {
    AddFiles(1500);
    CheckingJournal journal(fs_);
    journal.failAt = 1100;
    const PassResult result =
        RunPass(fs_, files_, PassWrite::Times(AllThree(500, 600, 700)), kAlways, journal);
    EXPECT_TRUE(result.journalFailed);
    EXPECT_TRUE(journal.writtenUnrecorded.empty());
    EXPECT_EQ(result.change.files.size(), 1024u);
    EXPECT_EQ(fs_.files["/d/f1024"].times, Times(100, 200, 300));
}

// The undo of any change of a history, given what the files hold now.
class HistoryUndoTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs_;
    MemoryHistory history_;

    void SetUp() override {
        fs_.Add("/d/a", Times(100, 200, 300), 0);
        fs_.Add("/d/b", Times(110, 210, 310), 0);
        fs_.Add("/d/c", Times(120, 220, 320), 0);
    }

    ChangeId Change(const std::vector<PassFile>& files, const PassWrite& write,
                    const char* label = "Dates et heures",
                    std::optional<ChangeId> undoes = std::nullopt) {
        const ChangeId id = *history_.Begin({write.kind, label, "/d", undoes});
        HistoryJournal journal(history_, id);
        (void)RunPass(fs_, files, write, kAlways, journal);
        return id;
    }
    PassResult Undo(ChangeId id, UndoPlan* planOut = nullptr) {
        const auto plan = PlanUndo(history_, id, fs_);
        EXPECT_TRUE(plan.has_value());
        if (!plan) return {};
        const ChangeId undo = *history_.Begin({plan->change.header.kind, "Défaire", "/d", id});
        HistoryJournal journal(history_, undo);
        PassResult result = RunPass(fs_, plan->toPutBack, PassWrite::Undo(plan->change.header.kind),
                                    kAlways, journal);
        history_.MarkUndone(id, undo);
        if (planOut != nullptr) *planOut = *plan;
        return result;
    }
    ChangeState StateOf(ChangeId id) const {
        for (const ChangeSummary& change : history_.Changes()) {
            if (change.id == id) return change.State();
        }
        ADD_FAILURE() << "no change " << id;
        return ChangeState::Done;
    }
};

TEST_F(HistoryUndoTest, AnOlderChangeIsUndonePastANewerOneThatLeavesItsOwnFilesAlone) {
    const ChangeId first =
        Change(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    const ChangeId second = Change(Files({"/d/b"}), PassWrite::Attributes(1), "Attributs");
    fs_.files["/d/c"].times.lastWrite = At(999);  // another program
    UndoPlan plan;
    const PassResult result = Undo(first, &plan);
    EXPECT_EQ(fs_.files["/d/a"].times, Times(100, 200, 300));
    EXPECT_EQ(fs_.files["/d/b"].times, Times(500, 600, 700));
    EXPECT_EQ(fs_.files["/d/c"].times.lastWrite, At(999));
    ASSERT_EQ(plan.toPutBack.size(), 2u);
    EXPECT_EQ(plan.toPutBack[0].path, "/d/a");
    EXPECT_EQ(plan.toPutBack[1].path, "/d/c");
    EXPECT_EQ(plan.folder.folder, "/d");
    EXPECT_FALSE(plan.folder.withSubfolders);
    ASSERT_EQ(plan.leftAlone.size(), 1u);
    EXPECT_EQ(plan.leftAlone[0].path, "/d/b");
    EXPECT_EQ(plan.leftAlone[0].newerChange, second);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, "/d/c");
    EXPECT_TRUE(result.failures[0].changedSince);
    EXPECT_FALSE(result.failures[0].newerChange.has_value());
    EXPECT_EQ(StateOf(first), ChangeState::Undone);
    EXPECT_EQ(StateOf(second), ChangeState::Done);
}

TEST_F(HistoryUndoTest, AnUndoIsAChangeWhoseUndoBringsTheChangeBack) {
    const ChangeId change = Change(Files({"/d/a"}), PassWrite::Times(AllThree(500, 600, 700)));
    (void)Undo(change);
    const auto undo = NewestStanding(history_);
    ASSERT_TRUE(undo.has_value());
    EXPECT_EQ(undo->header.undoes, change);
    (void)Undo(undo->id);
    EXPECT_EQ(fs_.files["/d/a"].times, Times(500, 600, 700));
    EXPECT_EQ(StateOf(change), ChangeState::Done);
    EXPECT_EQ(StateOf(undo->id), ChangeState::Undone);
    // The undo of an undo that stands does not keep the change before it from being undone.
    const auto redo = NewestStanding(history_);
    ASSERT_TRUE(redo.has_value());
    (void)Undo(change);
    EXPECT_EQ(fs_.files["/d/a"].times, Times(100, 200, 300));
}

TEST_F(HistoryUndoTest, DownAChainOfUndosEachChangeStandsAsItsFilesDo) {
    const ChangeId change = Change(Files({"/d/a"}), PassWrite::Times(AllThree(500, 600, 700)));
    std::vector<ChangeId> undos;
    // Each Ctrl+Z takes back the undo before it: the file goes back and forth.
    for (int i = 0; i < 4; ++i) {
        (void)Undo(undos.empty() ? change : undos.back());
        undos.push_back(history_.Changes().front().id);
        const bool changeStands = i % 2 == 1;
        EXPECT_EQ(fs_.files["/d/a"].times,
                  changeStands ? Times(500, 600, 700) : Times(100, 200, 300))
            << i;
        EXPECT_EQ(StateOf(change), changeStands ? ChangeState::Done : ChangeState::Undone) << i;
        for (std::size_t u = 0; u < undos.size(); ++u) {
            const bool stands = (undos.size() - 1 - u) % 2 == 0;
            EXPECT_EQ(StateOf(undos[u]), stands ? ChangeState::Done : ChangeState::Undone)
                << i << ", undo " << u;
        }
    }
    // The change stands with its file as it left it: undone from the history, past the undos.
    const PassResult result = Undo(change);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times, Times(100, 200, 300));
    EXPECT_EQ(StateOf(change), ChangeState::Undone);
}

// A change cut short had recorded its files a batch ahead of its writes: an older change is
// undone past it on the files it never wrote, and past those to a newer change that did.
TEST_F(HistoryUndoTest, AnOlderChangeIsUndonePastTheFilesANewerChangeCutShortNeverWrote) {
    const ChangeId first =
        Change(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    const ChangeId second = Change(Files({"/d/c"}), PassWrite::Attributes(1), "Attributs");
    // Recorded over the three files, and only the first one written.
    const ChangeId cut = *history_.Begin({ChangeKind::Attributes, "Attributs", "/d", {}});
    std::vector<PassRecord> records;
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) {
        const FileState before = fs_.ReadState(path);
        FileState after = before;
        after.attributes.value = 2;
        records.push_back({path, before, PassWrite::Attributes(2), after});
    }
    ASSERT_TRUE(history_.Record(cut, records));
    (void)fs_.WriteAttributes("/d/a", 2);

    UndoPlan plan;
    (void)Undo(first, &plan);
    EXPECT_EQ(fs_.files["/d/b"].times, Times(110, 210, 310));
    EXPECT_EQ(fs_.files["/d/a"].times, Times(500, 600, 700));
    EXPECT_EQ(fs_.files["/d/c"].times, Times(500, 600, 700));
    ASSERT_EQ(plan.leftAlone.size(), 2u);
    EXPECT_EQ(plan.leftAlone[0].path, "/d/a");
    EXPECT_EQ(plan.leftAlone[0].newerChange, cut);
    EXPECT_EQ(plan.leftAlone[1].path, "/d/c");
    EXPECT_EQ(plan.leftAlone[1].newerChange, second);
}

TEST_F(HistoryUndoTest, AnInterruptedChangeCountsAndPutsBackOnlyTheFilesItWrote) {
    // The change's records kept, then two of its three files written, and no end.
    const ChangeId id = *history_.Begin({ChangeKind::Attributes, "Attributs", "/d", {}});
    std::vector<PassRecord> records;
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) {
        const FileState before = fs_.ReadState(path);
        FileState after = before;
        after.attributes.value = 1;
        records.push_back({path, before, PassWrite::Attributes(1), after});
    }
    ASSERT_TRUE(history_.Record(id, records));
    for (const char* path : {"/d/a", "/d/b"}) (void)fs_.WriteAttributes(path, 1);
    const ChangeSummary change = history_.Changes().front();
    EXPECT_EQ(change.State(), ChangeState::Interrupted);
    EXPECT_EQ(WrittenFiles(change, history_.Files(id), fs_), 2u);

    fs_.writes = 0;
    (void)Undo(id);
    EXPECT_EQ(fs_.writes, 2);
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) {
        EXPECT_EQ(fs_.files[path].attributes, 0u) << path;
        EXPECT_EQ(fs_.files[path].permissions, 0644u) << path;
    }
}

// An undo as the window runs it: the change is marked taken back only where the undo went over
// every file it was to put back; one stopped before leaves it standing, partly undone.
class UndoCutShortTest : public HistoryUndoTest, public ::testing::WithParamInterface<std::size_t> {
  protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            fs_.Add("/d/f" + std::to_string(i), Times(100 + i, 200 + i, 300 + i), 0);
        }
    }
    static std::vector<PassFile> AllFiles() {
        return Files({"/d/f0", "/d/f1", "/d/f2", "/d/f3", "/d/f4"});
    }
    std::map<std::string, FileTimes> TimesNow() const {
        std::map<std::string, FileTimes> times;
        for (const auto& [path, file] : fs_.files) times[path] = file.times;
        return times;
    }
    // Stopped once `stopAfter` files are done (never where it is the count of files or more).
    ChangeId UndoAsTheWindowDoes(ChangeId id, std::size_t stopAfter, UndoPlan* planOut = nullptr) {
        const auto plan = PlanUndo(history_, id, fs_);
        EXPECT_TRUE(plan.has_value());
        if (!plan) return 0;
        if (planOut != nullptr) *planOut = *plan;
        const ChangeId undo = *history_.Begin({plan->change.header.kind, "Défaire", "/d", id});
        HistoryJournal journal(history_, undo);
        const PassResult result = RunPass(
            fs_, plan->toPutBack, PassWrite::Undo(plan->change.header.kind),
            [stopAfter](std::size_t done) { return done < stopAfter; }, journal);
        EXPECT_TRUE(result.failures.empty());
        if (!result.journalFailed && result.done >= plan->toPutBack.size()) {
            history_.MarkUndone(id, undo);
        }
        return undo;
    }
};

TEST_P(UndoCutShortTest, LeavesItsChangePartlyUndoneAndUndoingItAgainPutsBackTheRest) {
    const std::size_t stopAfter = GetParam();
    const auto before = TimesNow();
    const ChangeId change = Change(AllFiles(), PassWrite::Times(AllThree(500, 600, 700)));
    const auto written = TimesNow();
    const ChangeId cutShort = UndoAsTheWindowDoes(change, stopAfter);
    // The undo stands, and its change is neither done nor undone.
    EXPECT_EQ(history_.Changes().size(), 2u);
    EXPECT_EQ(StateOf(change), ChangeState::PartlyUndone);
    EXPECT_EQ(StateOf(cutShort), ChangeState::Done);
    // Ctrl+Z goes on with the change, not back over the undo cut short.
    ASSERT_TRUE(NewestStanding(history_).has_value());
    EXPECT_EQ(NewestStanding(history_)->id, change);

    UndoPlan plan;
    fs_.reads = 0;
    fs_.writes = 0;
    const ChangeId rest = UndoAsTheWindowDoes(change, 99, &plan);
    EXPECT_EQ(plan.toPutBack.size(), 5 - stopAfter);
    EXPECT_EQ(plan.alreadyBack, stopAfter);
    EXPECT_TRUE(plan.leftAlone.empty());
    // The files it says it put back are neither read nor written again.
    EXPECT_EQ(fs_.writes, static_cast<int>(5 - stopAfter));
    EXPECT_EQ(TimesNow(), before);
    EXPECT_EQ(StateOf(change), ChangeState::Undone);

    // The undo cut short is taken back exactly: its files hold what the change wrote again,
    // and the change stands partly undone by the rest.
    (void)UndoAsTheWindowDoes(cutShort, 99);
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string path = "/d/f" + std::to_string(i);
        EXPECT_EQ(fs_.files[path].times, i < stopAfter ? written.at(path) : before.at(path))
            << path;
    }
    EXPECT_EQ(StateOf(change), ChangeState::PartlyUndone);
    EXPECT_EQ(StateOf(cutShort), ChangeState::Undone);
    EXPECT_EQ(StateOf(rest), ChangeState::Done);
    // And undone again, it puts back those alone.
    (void)UndoAsTheWindowDoes(change, 99, &plan);
    EXPECT_EQ(plan.toPutBack.size(), stopAfter);
    EXPECT_EQ(plan.alreadyBack, 5 - stopAfter);
    EXPECT_EQ(TimesNow(), before);
    EXPECT_EQ(StateOf(change), ChangeState::Undone);
}

// The pass is asked after each file, so that the first is always written.
INSTANTIATE_TEST_SUITE_P(StoppedAfter, UndoCutShortTest, ::testing::Values(1, 3, 4));

// Two undos cut short, the second of them partly undone in turn: what each put back and still
// holds is counted back, the rest put back, and nothing blamed.
TEST_F(UndoCutShortTest, SeveralUndosCutShortShareTheChangesFiles) {
    const auto before = TimesNow();
    const ChangeId change = Change(AllFiles(), PassWrite::Times(AllThree(500, 600, 700)));
    (void)UndoAsTheWindowDoes(change, 1);                    // f0 back
    const ChangeId second = UndoAsTheWindowDoes(change, 2);  // f1 and f2
    EXPECT_EQ(fs_.files["/d/f2"].times, before.at("/d/f2"));
    (void)UndoAsTheWindowDoes(second, 1);  // f1 holds what the change wrote again
    EXPECT_EQ(fs_.files["/d/f1"].times, Times(500, 600, 700));
    EXPECT_EQ(StateOf(second), ChangeState::PartlyUndone);
    EXPECT_EQ(StateOf(change), ChangeState::PartlyUndone);
    UndoPlan plan;
    (void)UndoAsTheWindowDoes(change, 99, &plan);
    EXPECT_EQ(plan.alreadyBack, 2u);  // f0, and f2 which the second undo still holds
    EXPECT_EQ(plan.toPutBack.size(), 3u);
    EXPECT_EQ(TimesNow(), before);
    EXPECT_EQ(StateOf(change), ChangeState::Undone);
}

// A file that holds again what the change found (put back by an undo that the history could not
// keep: the disk's history read-only, the undo kept in memory alone until the program ended) is
// back: the undo writes nothing there and blames no other program, for a change of times as of
// attributes. A file that holds neither is still left alone and named.
struct BackCase {
    const char* name;
    PassWrite write;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
TimesChange CreationOnly() {
    TimesChange change;
    change.creation = At(555);
    return change;
}
class AlreadyBackTest : public HistoryUndoTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(AlreadyBackTest, AFileBackAlreadyIsCountedBackAndNotBlamedOnAnotherProgram) {
    const PassWrite& write = GetParam().write;
    const auto found = fs_.files;
    const ChangeId change = Change(Files({"/d/a", "/d/b", "/d/c"}), write);
    // Put back by an undo kept elsewhere.
    MemoryHistory elsewhere;
    const auto plan = PlanUndo(history_, change, fs_);
    ASSERT_TRUE(plan.has_value());
    const ChangeId lost = *elsewhere.Begin({write.kind, "Défaire", "/d", change});
    HistoryJournal lostJournal(elsewhere, lost);
    ASSERT_TRUE(RunPass(fs_, plan->toPutBack, PassWrite::Undo(write.kind), kAlways, lostJournal)
                    .failures.empty());
    // Another program gives /d/c a last write of its own.
    fs_.files["/d/c"].times.lastWrite = At(999);

    fs_.writes = 0;
    const PassResult result = Undo(change);
    EXPECT_EQ(fs_.writes, 0);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, "/d/c");
    EXPECT_TRUE(result.failures[0].changedSince);
    for (const char* path : {"/d/a", "/d/b"}) {
        EXPECT_EQ(fs_.files[path].times, found.at(path).times) << path;
        EXPECT_EQ(fs_.files[path].permissions, found.at(path).permissions) << path;
    }
    // Nothing written: the undo is no change, and the change is taken back.
    EXPECT_EQ(history_.Changes().size(), 1u);
    EXPECT_EQ(StateOf(change), ChangeState::Undone);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AlreadyBackTest,
    ::testing::Values(BackCase{"times", PassWrite::Times(AllThree(500, 600, 700))},
                      BackCase{"creation_alone", PassWrite::Times(CreationOnly())},
                      BackCase{"attributes", PassWrite::Attributes(1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Which changes stand, from the undos alone, however the history marked them: the way of
// marking an undo's chain of earlier versions of the program (each change down the chain marked
// again) reads as the marks of the undos alone do.
TEST(UndoStates, AChangeStandsAsItsUndosDo) {
    struct Mark {
        ChangeId change;
        std::optional<ChangeId> undoes;
        std::optional<ChangeId> undoneBy;
    };
    struct Case {
        const char* name;
        std::vector<Mark> marks;  // oldest first
        std::vector<ChangeState> states;
    };
    using S = ChangeState;
    const Case cases[] = {
        {"an undo", {{1, {}, 2}, {2, 1, {}}}, {S::Undone, S::Done}},
        {"an undo cut short", {{1, {}, {}}, {2, 1, {}}}, {S::PartlyUndone, S::Done}},
        {"cut short, then the rest",
         {{1, {}, 3}, {2, 1, {}}, {3, 1, {}}},
         {S::Undone, S::Done, S::Done}},
        {"cut short, then the rest taken back",
         {{1, {}, 3}, {2, 1, {}}, {3, 1, 4}, {4, 3, {}}},
         {S::PartlyUndone, S::Done, S::Undone, S::Done}},
        {"cut short and taken back",
         {{1, {}, {}}, {2, 1, 3}, {3, 2, {}}},
         {S::Done, S::Undone, S::Done}},
        // The rest relied on the first undo, which no longer stands.
        {"cut short, the rest, then the first taken back",
         {{1, {}, 3}, {2, 1, 4}, {3, 1, {}}, {4, 2, {}}},
         {S::PartlyUndone, S::Undone, S::Done, S::Done}},
        // An undo taken back before the next one was made: the next one went over its files.
        {"taken back before the next undo",
         {{1, {}, 4}, {2, 1, 3}, {3, 2, {}}, {4, 1, {}}},
         {S::Undone, S::Undone, S::Done, S::Done}},
        {"a chain, marked as undos alone",
         {{1, {}, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, {}}},
         {S::Undone, S::Done, S::Undone, S::Done}},
        {"a chain, marked down as before",
         {{1, {}, 2}, {2, 1, {}}, {3, 2, 4}, {4, 3, {}}},
         {S::Undone, S::Done, S::Undone, S::Done}},
        {"nothing left to put back", {{1, {}, kNoUndoNeeded}}, {S::Undone}},
        // An undo that wrote nothing, all its files back already, is forgotten.
        {"by an undo forgotten", {{1, {}, 7}}, {S::Undone}},
    };
    for (const Case& c : cases) {
        std::vector<ChangeSummary> changes;
        for (auto mark = c.marks.rbegin(); mark != c.marks.rend(); ++mark) {
            ChangeSummary summary;
            summary.id = mark->change;
            summary.header.undoes = mark->undoes;
            summary.undoneBy = mark->undoneBy;
            summary.ended = At(1);
            changes.push_back(summary);
        }
        SettleUndos(changes);
        std::vector<ChangeState> states;
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            states.push_back(change->State());
        }
        EXPECT_EQ(states, c.states) << c.name;
    }
}

TEST(HistoryRecordComparison, TellsWhatAFileHoldsByTheTimeTheChangeSet) {
    PassRecord record;
    record.before.times.times = Times(100, 200, 300);
    record.write = PassWrite::Times(AllThree(100, 600, 700));
    record.after.times.times = Times(100, 600, 700);
    const auto now = [](FileTimes times) {
        FileState state;
        state.times.times = times;
        return state;
    };
    EXPECT_EQ(CompareWithRecord(record, now(Times(100, 200, 300))), HeldNow::Before);
    EXPECT_EQ(CompareWithRecord(record, now(Times(100, 999, 700))), HeldNow::Written);
    EXPECT_EQ(CompareWithRecord(record, now(Times(100, 600, 701))), HeldNow::Neither);
}

TEST(MemoryHistoryBounds, DropTheOldestWholeChanges) {
    MemoryHistory history({3, 10, 1 << 20});
    std::vector<ChangeId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(*history.Begin({ChangeKind::Times, "c", "/d", {}}));
        ASSERT_TRUE(history.Record(ids.back(), std::vector<PassRecord>(4)));
        history.Finish(ids.back(), {});
    }
    std::vector<ChangeId> kept;
    for (const ChangeSummary& change : history.Changes()) kept.push_back(change.id);
    // Three changes would hold twelve records: two are kept.
    EXPECT_EQ(kept, (std::vector<ChangeId>{ids[4], ids[3]}));
}

}  // namespace
}  // namespace tavorel
