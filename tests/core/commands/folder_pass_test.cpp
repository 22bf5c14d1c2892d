#include "core/commands/folder_pass.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

FileTimes Times(std::int64_t creation, std::int64_t access, std::int64_t write) {
    return {At(creation), At(access), At(write)};
}

FileState State(FileTimes times, std::uint32_t attributes, std::uint32_t permissions = 0644) {
    return {{FileFailure::None, times}, {FileFailure::None, attributes, permissions}, {}};
}

TimesChange AllThree(std::int64_t creation, std::int64_t access, std::int64_t write) {
    return TimesChange::Exactly(Times(creation, access, write));
}

struct StateCase {
    const char* name;
    FileState now;
    bool differs;       // from kBefore
    bool changedSince;  // since kBefore
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

const FileState kBefore = State(Times(100, 200, 300), 1);

FileState WithBeyond(FileState state, BeyondTicks beyond) {
    state.times.times.beyondTicks = beyond;
    return state;
}

class FileStateRules : public ::testing::TestWithParam<StateCase> {};

TEST_P(FileStateRules, TellAChangeFromAReading) {
    EXPECT_EQ(StateDiffers(kBefore, GetParam().now), GetParam().differs);
    EXPECT_EQ(ChangedSince(kBefore, GetParam().now), GetParam().changedSince);
}

INSTANTIATE_TEST_SUITE_P(
    States, FileStateRules,
    ::testing::Values(
        StateCase{"same", State(Times(100, 200, 300), 1), false, false},
        StateCase{"read_since", State(Times(100, 999, 300), 1), true, false},
        StateCase{"creation_derived_anew", State(Times(150, 200, 300), 1), true, false},
        StateCase{"written_since", State(Times(100, 200, 301), 1), true, true},
        StateCase{"written_since_within_the_tick",
                  WithBeyond(State(Times(100, 200, 300), 1), {0, 0, 7}), true, true},
        StateCase{"attributes_changed", State(Times(100, 200, 300), 3), true, true},
        StateCase{"archive_bit_set", State(Times(100, 200, 300), 33), true, true},
        StateCase{"group_write_given", State(Times(100, 200, 300), 1, 0664), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<PassFile> Files(std::initializer_list<const char*> paths) {
    std::vector<PassFile> files;
    for (const char* path : paths) files.push_back({path, {}, std::nullopt, std::nullopt});
    return files;
}

class FolderPassTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs_;
    std::vector<std::size_t> steps_;

    void SetUp() override {
        fs_.Add("/d/a", Times(100, 200, 300), 0);
        fs_.Add("/d/b", Times(110, 210, 310), 2);
        fs_.Add("/d/c", Times(120, 220, 320), 1);
    }

    PassResult Run(const std::vector<PassFile>& files, const PassWrite& write) {
        return RunPass(fs_, files, write, [this](std::size_t done) {
            steps_.push_back(done);
            return true;
        });
    }
    PassResult Undo(const LastChange& change) {
        return Run(UndoFiles(change), PassWrite::Undo(change.kind));
    }
};

// The pass over the three files, one of which fails in the middle, for each kind of write.
struct PassCase {
    const char* name;
    PassWrite write;
    std::set<std::string> refused;
    std::size_t changed;  // files in the last change
    std::vector<std::string> failed;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class FolderPassCases : public FolderPassTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FolderPassCases, WritesEachFileInOrderAndKeepsWhatItReplaced) {
    const PassCase& c = GetParam();
    fs_.refused = c.refused;
    const PassResult result = Run(Files({"/d/a", "/d/b", "/d/c"}), c.write);
    EXPECT_EQ(result.done, 3u);
    EXPECT_EQ(steps_, (std::vector<std::size_t>{1, 2, 3}));
    std::vector<std::string> failed;
    for (const PassFailure& failure : result.failures) failed.push_back(failure.path);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(result.change.files.size(), c.changed);
    EXPECT_EQ(result.change.kind, c.write.kind);
    // The last file as it was before the pass wrote it.
    ASSERT_TRUE(result.lastBefore.has_value());
    EXPECT_EQ(result.lastBefore->times.times, Times(120, 220, 320));
    EXPECT_EQ(result.lastBefore->attributes.value, 1u);
    // Its state read once a file, in one batch.
    EXPECT_EQ(fs_.reads, 3);
    EXPECT_EQ(fs_.batchesBegun, 1);
    EXPECT_EQ(fs_.batchesEnded, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FolderPassCases,
    ::testing::Values(
        PassCase{"times", PassWrite::Times(AllThree(500, 600, 700)), {}, 3, {}},
        PassCase{
            "times_one_refused", PassWrite::Times(AllThree(500, 600, 700)), {"/d/b"}, 2, {"/d/b"}},
        PassCase{
            "times_already_held_by_the_last", PassWrite::Times(AllThree(120, 220, 320)), {}, 2, {}},
        PassCase{"attributes", PassWrite::Attributes(3), {}, 3, {}},
        PassCase{"attributes_one_refused", PassWrite::Attributes(0), {"/d/b"}, 1, {"/d/b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderPassTest, ATimeLeftOutIsLeftExactlyAsTheFileHoldsIt) {
    fs_.files["/d/a"].times.beyondTicks = {3, 45, 67};
    TimesChange change;
    change.lastWrite = At(700);
    const PassResult result = Run(Files({"/d/a"}), PassWrite::Times(change));
    EXPECT_TRUE(result.failures.empty());
    const FileTimes& now = fs_.files["/d/a"].times;
    EXPECT_EQ(now.creation, At(100));
    EXPECT_EQ(now.lastAccess, At(200));
    EXPECT_EQ(now.lastWrite, At(700));
    // What the file holds after is known from what was written, and undone exactly.
    ASSERT_EQ(result.change.files.size(), 1u);
    EXPECT_EQ(result.change.files[0].after.times.times.lastWrite, At(700));
    const PassResult undone = Undo(result.change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times.lastWrite, At(300));
    EXPECT_EQ(fs_.files["/d/a"].times.beyondTicks.lastWrite, 67);
}

// A disk that rounds what it keeps (FAT: last writes to two seconds) is read back after the
// write, so that the undo finds the file as the command left it.
TEST_F(FolderPassTest, WhatADiskThatRoundsKeptIsReadBackForTheUndo) {
    fs_.evenSeconds = true;
    const PassResult done = Run(Files({"/d/a"}), PassWrite::Times(AllThree(100, 200, 701)));
    ASSERT_EQ(done.change.files.size(), 1u);
    EXPECT_EQ(done.change.files[0].after.times.times.lastWrite, At(700));
    const PassResult undone = Undo(done.change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times.lastWrite, At(300));
}

TEST_F(FolderPassTest, NothingToWriteWritesNothing) {
    const PassResult result = Run(Files({"/d/a"}), PassWrite::Times({}));
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(result.change.empty());
    EXPECT_EQ(fs_.writes, 0);
}

TEST_F(FolderPassTest, AFileReplacedSinceItWasListedIsLeftAloneAndNamed) {
    std::vector<PassFile> files = Files({"/d/a", "/d/b"});
    files[0].identity = fs_.files["/d/a"].identity;
    files[1].identity = {1, 99};  // another file took b's name since the listing
    const PassResult result = Run(files, PassWrite::Times(AllThree(500, 600, 700)));
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, "/d/b");
    EXPECT_EQ(result.failures[0].failure, FileFailure::Replaced);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));
    EXPECT_EQ(fs_.files["/d/a"].times.lastWrite, At(700));
}

TEST_F(FolderPassTest, AMissingFileIsNamedAndTheRestWritten) {
    const PassResult result =
        Run(Files({"/d/a", "/d/gone", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].failure, FileFailure::NotFound);
    EXPECT_EQ(result.change.files.size(), 2u);
}

TEST_F(FolderPassTest, StopsAfterTheFileInHand) {
    const PassResult result =
        RunPass(fs_, Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)),
                [](std::size_t done) { return done < 2; });
    EXPECT_EQ(result.done, 2u);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(700));
    EXPECT_EQ(fs_.files["/d/c"].times.lastWrite, At(320));
    EXPECT_EQ(result.change.files.size(), 2u);
    EXPECT_EQ(fs_.batchesEnded, 1);
}

TEST_F(FolderPassTest, TheFilesWhoseHiddenChoiceTheBatchCouldNotRecordAreNamed) {
    fs_.batchEnd = {FileFailure::DiskFull, "/d/.hidden", {"/d/a", "/d/c"}};
    const PassResult result = Run(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Attributes(2));
    EXPECT_EQ(result.batchEnd.failure, FileFailure::DiskFull);
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].path, "/d/a");
    EXPECT_EQ(result.failures[0].failure, FileFailure::DiskFull);
    EXPECT_EQ(result.failures[1].path, "/d/c");
    // a kept what it had; c lost its read-only bit only, which the undo puts back.
    ASSERT_EQ(result.change.files.size(), 1u);
    EXPECT_EQ(result.change.files[0].path, "/d/c");
    EXPECT_EQ(result.change.files[0].after.attributes.value, 0u);
}

TEST_F(FolderPassTest, UndoPutsTheTimesBackAndRedoTakesThemAgain) {
    const PassResult done =
        Run(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    steps_.clear();
    const PassResult undone = Undo(done.change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times.lastAccess, At(200));
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));
    EXPECT_EQ(fs_.files["/d/c"].times.creation, At(120));
    EXPECT_EQ(steps_, (std::vector<std::size_t>{1, 2, 3}));

    ASSERT_EQ(undone.change.files.size(), 3u);
    const PassResult redone = Undo(undone.change);
    EXPECT_TRUE(redone.failures.empty());
    for (const auto& [path, file] : fs_.files) EXPECT_EQ(file.times.lastWrite, At(700)) << path;
    EXPECT_EQ(redone.change.files.size(), 3u);
}

TEST_F(FolderPassTest, UndoLeavesATimeThatTheCommandDidNotChange) {
    TimesChange change;
    change.lastWrite = At(700);
    const PassResult done = Run(Files({"/d/a"}), PassWrite::Times(change));
    fs_.files["/d/a"].times.lastAccess = At(900);  // another program read it since
    const PassResult undone = Undo(done.change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].times.lastWrite, At(300));
    EXPECT_EQ(fs_.files["/d/a"].times.lastAccess, At(900));
}

TEST_F(FolderPassTest, UndoLeavesAFileChangedSinceAndNamesIt) {
    const PassResult done =
        Run(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    fs_.files["/d/b"].times.lastWrite = At(800);   // another program wrote to it
    fs_.files["/d/c"].times.lastAccess = At(900);  // another program read it
    const PassResult undone = Undo(done.change);
    ASSERT_EQ(undone.failures.size(), 1u);
    EXPECT_EQ(undone.failures[0].path, "/d/b");
    EXPECT_TRUE(undone.failures[0].changedSince);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(800));
    EXPECT_EQ(fs_.files["/d/c"].times.lastAccess, At(220));
    // The redo holds the files that the undo changed, and no other.
    ASSERT_EQ(undone.change.files.size(), 2u);
    EXPECT_EQ(undone.change.files[0].path, "/d/a");
    EXPECT_EQ(undone.change.files[1].path, "/d/c");
}

TEST_F(FolderPassTest, UndoReportsFailuresAndPutsTheRestBack) {
    const PassResult done =
        Run(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Times(AllThree(500, 600, 700)));
    fs_.files.erase("/d/a");
    fs_.refused = {"/d/b"};
    const PassResult undone = Undo(done.change);
    ASSERT_EQ(undone.failures.size(), 2u);
    EXPECT_EQ(undone.failures[0].path, "/d/a");
    EXPECT_EQ(undone.failures[0].failure, FileFailure::NotFound);
    EXPECT_FALSE(undone.failures[0].changedSince);
    EXPECT_EQ(undone.failures[1].path, "/d/b");
    EXPECT_EQ(undone.failures[1].times.accessAndWrite, FileFailure::AccessDenied);
    EXPECT_EQ(fs_.files["/d/c"].times.lastWrite, At(320));
    EXPECT_EQ(undone.change.files.size(), 1u);
}

TEST_F(FolderPassTest, UndoPutsBackTheExactPermissionsAndAttributes) {
    fs_.files["/d/a"].attributes = 33;  // read-only and archive, as a Windows disk keeps them
    fs_.files["/d/b"].permissions = 0664;
    fs_.files["/d/c"].permissions = 0775;
    fs_.files["/d/c"].attributes = 0;
    const PassResult done = Run(Files({"/d/a", "/d/b", "/d/c"}), PassWrite::Attributes(1));
    ASSERT_EQ(done.change.files.size(), 3u);
    EXPECT_EQ(fs_.files["/d/b"].permissions, 0444u);
    const PassResult undone = Undo(done.change);
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(fs_.files["/d/a"].attributes, 33u);
    EXPECT_EQ(fs_.files["/d/b"].attributes, 2u);
    EXPECT_EQ(fs_.files["/d/b"].permissions, 0664u);
    EXPECT_EQ(fs_.files["/d/c"].permissions, 0775u);
    EXPECT_EQ(fs_.files["/d/b"].times.lastWrite, At(310));  // times untouched
}

}  // namespace
}  // namespace tavorel
