/*
 * Checks the record of what a command changed and the undo made from it. A ChangeRecorder is told
 * of each file before it is written, and Finish gives a LastChange with the state before and after
 * of the files that differ. UndoLastChange puts those files back and returns failures and a redo,
 * which is itself a LastChange and can be undone in turn. The tests use a MemoryFileSystem and
 * alter its files between the steps to play the part of other programs.
 */
#include "core/last_change.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

FileTimes Times(std::int64_t creation, std::int64_t access, std::int64_t write) {
    return {At(creation), At(access), At(write)};
}

// Both readings are marked as successful, so the rules below compare values and not failures.
FileState State(FileTimes times, int attributes) {
    return {{FileFailure::None, times}, {FileFailure::None, attributes}};
}

// Any difference sets the first answer; the second needs a new last write or new attributes, as
// reading a file moves its access time and a creation time may be derived anew.
struct StateCase {
    const char* name;
    FileState now;
    bool differs;       // from kBefore
    bool changedSince;  // since kBefore
};

const FileState kBefore = State(Times(100, 200, 300), 1);

class FileStateRules : public ::testing::TestWithParam<StateCase> {};

TEST_P(FileStateRules, TellAChangeFromAReading) {
    EXPECT_EQ(StateDiffers(kBefore, GetParam().now), GetParam().differs);
    EXPECT_EQ(ChangedSince(kBefore, GetParam().now), GetParam().changedSince);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileStateRules,
    ::testing::Values(StateCase{"same", State(Times(100, 200, 300), 1), false, false},
                      StateCase{"read_since", State(Times(100, 999, 300), 1), true, false},
                      StateCase{"creation_derived_anew", State(Times(150, 200, 300), 1), true,
                                false},
                      StateCase{"written_since", State(Times(100, 200, 301), 1), true, true},
                      StateCase{"attributes_changed", State(Times(100, 200, 300), 3), true, true},
                      StateCase{"archive_bit_set", State(Times(100, 200, 300), 33), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class LastChangeTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs_;
    // Filled by Undo and not cleared between calls, so check it before a second undo.
    std::vector<std::size_t> steps_;

    void SetUp() override {
        fs_.files["/d/a"] = {Times(100, 200, 300), 0};
        fs_.files["/d/b"] = {Times(110, 210, 310), 2};
        fs_.files["/d/c"] = {Times(120, 220, 320), 1};
    }

    // A folder pass that writes `times` to every file, as the command does.
    LastChange WriteAll(const FileTimes& times) {
        ChangeRecorder recorder(fs_, ChangeKind::Times);
        for (const auto& [path, file] : fs_.files) {
            // This must precede the write, or the recorder would take the new times for the old
            // ones and find no change.
            recorder.Before(path);
            (void)fs_.WriteTimes(path, times);
        }
        // Called after the last write, when the state after can be known.
        return recorder.Finish();
    }

    // Returns true at each step so that the undo runs to the end.
    UndoResult Undo(const LastChange& change) {
        return UndoLastChange(fs_, change, [this](std::size_t done) {
            steps_.push_back(done);
            return true;
        });
    }
};

TEST_F(LastChangeTest, KeepsOnlyTheFilesThatTheCommandChanged) {
    fs_.refused = {"/d/b"};
    ChangeRecorder recorder(fs_, ChangeKind::Times);
    // The missing path is given to the recorder as well, to show that a file it cannot read is
    // passed over and does not end the recording.
    for (const char* path : {"/d/a", "/d/b", "/d/c", "/d/gone"}) {
        recorder.Before(path);
        if (fs_.files.contains(path)) (void)fs_.WriteTimes(path, Times(120, 220, 320));
    }
    const LastChange change = recorder.Finish();
    // b was refused, c already held those times, and nothing could be read of the missing one.
    ASSERT_EQ(change.files.size(), 1u);
    EXPECT_EQ(change.files[0].path, "/d/a");
    EXPECT_EQ(change.files[0].before.times.times.lastWrite, At(300));
    EXPECT_EQ(change.files[0].after.times.times.lastWrite, At(320));
}

TEST_F(LastChangeTest, UndoPutsTheTimesBackAndRedoTakesThemAgain) {
    const LastChange change = WriteAll(Times(500, 600, 700));
    ASSERT_EQ(change.files.size(), 3u);
    const UndoResult undone = Undo(change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times.lastAccess, At(200));
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));
    EXPECT_EQ(fs_.files["/d/c"].times.creation, At(120));
    EXPECT_EQ(steps_, (std::vector<std::size_t>{1, 2, 3}));
    // Times are put back without a batch; the attribute test below expects one.
    EXPECT_EQ(fs_.batchesBegun, 0);

    // The redo is complete only if each of the three files was put back, so this is settled before
    // it is used.
    ASSERT_EQ(undone.redo.files.size(), 3u);
    const UndoResult redone = Undo(undone.redo);
    EXPECT_TRUE(redone.failures.empty());
    for (const auto& [path, file] : fs_.files) EXPECT_EQ(file.times.lastWrite, At(700)) << path;
    EXPECT_EQ(redone.redo.files.size(), 3u);
}

TEST_F(LastChangeTest, AFileChangedSinceIsLeftAloneAndNamed) {
    const LastChange change = WriteAll(Times(500, 600, 700));
    // The command left 700, so 800 shows a later write and the undo keeps its hands off. A later
    // access time alone does not hold it back: /d/c returns to 220.
    fs_.files["/d/b"].times.lastWrite = At(800);   // another program wrote to it
    fs_.files["/d/c"].times.lastAccess = At(900);  // another program read it
    const UndoResult undone = Undo(change);
    ASSERT_EQ(undone.failures.size(), 1u);
    EXPECT_EQ(undone.failures[0].path, "/d/b");
    EXPECT_TRUE(undone.failures[0].changedSince);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(800));
    EXPECT_EQ(fs_.files["/d/c"].times.lastAccess, At(220));
    // The redo holds the files that the undo changed, and no other.
    ASSERT_EQ(undone.redo.files.size(), 2u);
    EXPECT_EQ(undone.redo.files[0].path, "/d/a");
    EXPECT_EQ(undone.redo.files[1].path, "/d/c");
}

TEST_F(LastChangeTest, FailuresAreReportedAndTheRestPutBack) {
    const LastChange change = WriteAll(Times(500, 600, 700));
    // Done after the recording, so the change still lists three files and the undo has to carry on
    // past two failures.
    fs_.files.erase("/d/a");
    fs_.refused = {"/d/b"};
    const UndoResult undone = Undo(change);
    ASSERT_EQ(undone.failures.size(), 2u);
    EXPECT_EQ(undone.failures[0].path, "/d/a");
    EXPECT_EQ(undone.failures[0].failure, FileFailure::NotFound);
    EXPECT_FALSE(undone.failures[0].changedSince);
    EXPECT_EQ(undone.failures[1].path, "/d/b");
    // The refusal is kept for the times apart from the general failure, under the part that covers
    // last access and last write.
    EXPECT_EQ(undone.failures[1].times.accessAndWrite, FileFailure::AccessDenied);
    EXPECT_EQ(fs_.files["/d/c"].times.lastWrite, At(320));
    EXPECT_EQ(undone.redo.files.size(), 1u);
}

TEST_F(LastChangeTest, AttributesComeBackExactlyInOneBatch) {
    // The write of 3 drops the archive bit, 33 being 32 + 1, so the undo must restore the whole
    // recorded value and not just switch single bits off.
    fs_.files["/d/a"].attributes = 33;  // read-only and archive, as a Windows disk keeps them
    ChangeRecorder recorder(fs_, ChangeKind::Attributes);
    for (const auto& [path, file] : fs_.files) {
        recorder.Before(path);
        (void)fs_.WriteAttributes(path, 3);
    }
    const LastChange change = recorder.Finish();
    ASSERT_EQ(change.files.size(), 3u);
    EXPECT_EQ(change.kind, ChangeKind::Attributes);
    const UndoResult undone = Undo(change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].attributes, 33);
    EXPECT_EQ(fs_.files["/d/b"].attributes, 2);
    EXPECT_EQ(fs_.files["/d/c"].attributes, 1);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));  // times untouched
    // The counts run from the start of the test, so recording and undo together make one batch.
    EXPECT_EQ(fs_.batchesBegun, 1);
    EXPECT_EQ(fs_.batchesEnded, 1);
}

TEST_F(LastChangeTest, ABatchThatFailsAtItsEndIsSaid) {
    ChangeRecorder recorder(fs_, ChangeKind::Attributes);
    for (const char* path : {"/d/a", "/d/c"}) {
        recorder.Before(path);
        (void)fs_.WriteAttributes(path, 2);
    }
    const LastChange change = recorder.Finish();
    // Set after Finish, so that it is the undo whose batch fails. The result carries the failure
    // and the path concerned in a field of its own, beside the failures of single files.
    fs_.batchEnd = {FileFailure::AccessDenied, "/d/.hidden"};
    const UndoResult undone = Undo(change);
    EXPECT_EQ(undone.batchEnd.failure, FileFailure::AccessDenied);
    EXPECT_EQ(undone.batchEnd.path, "/d/.hidden");
}

TEST_F(LastChangeTest, StopsWhenToldTo) {
    const LastChange change = WriteAll(Times(500, 600, 700));
    // The answer is asked for after each file: true at 1, false at 2. The third file keeps the
    // command's 700.
    const UndoResult undone =
        UndoLastChange(fs_, change, [](std::size_t done) { return done < 2; });
    EXPECT_EQ(fs_.files["/d/a"].times.lastWrite, At(300));
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));
    EXPECT_EQ(fs_.files["/d/c"].times.lastWrite, At(700));
    // The redo covers just the two files put back, so it stays right after an undo that was cut
    // short.
    EXPECT_EQ(undone.redo.files.size(), 2u);
}

}  // namespace
}  // namespace tavorel
