// The files a rule acts on, and the writing of its preview through the folder pass, over files
// in memory: what is written, what is left alone and why, what the disk kept otherwise, and
// the undo of it all.

#include "core/rules/rule_apply.h"

#include <gtest/gtest.h>

#include "core/rules/rule_files.h"
#include "core/time/fixed_offset_time_zone.h"
#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

constexpr std::int64_t kThen = 1'198'589'400;  // 25/12/2007 13:30:00 UTC

MemoryFileSystem Tree() {
    MemoryFileSystem disk;
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg", "/p/.hidden"}) {
        disk.Add(path, {At(kThen), At(kThen), At(kThen)}, 0);
    }
    const auto listed = [&](const char* path, const char* name) {
        return ListedFile{name, disk.files.at(path).identity};
    };
    disk.folders["/p"] = {
        {listed("/p/a.jpg", "a.jpg"), listed("/p/.hidden", ".hidden"), listed("/p/b.jpg", "b.jpg")},
        {"sub", "unreadable"}};
    disk.folders["/p/sub"] = {{listed("/p/sub/c.jpg", "c.jpg")}, {}};
    return disk;
}

std::vector<std::string> Paths(const RuleFiles& files, bool leftAlone = false) {
    std::vector<std::string> paths;
    for (const RuleFile& file : files.files) {
        if ((file.leftAlone != LeftAlone::No) == leftAlone) paths.push_back(file.path);
    }
    return paths;
}

TEST(ListRuleFiles, GivesTheFilesOfEachScopeAndNeverTheHiddenList) {
    const MemoryFileSystem disk = Tree();
    const struct {
        const char* name;
        RuleScope scope;
        std::vector<std::string> paths;
        std::vector<std::string> unreadable;
    } cases[] = {
        {"this_file", RuleScope::ThisFile, {"/p/b.jpg"}, {}},
        {"folder", RuleScope::Folder, {"/p/a.jpg", "/p/b.jpg"}, {}},
        {"tree", RuleScope::Tree, {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg"}, {"/p/unreadable"}},
    };
    for (const auto& c : cases) {
        const RuleFiles files = ListRuleFiles(disk, "/p", "/p/b.jpg", c.scope, {});
        EXPECT_EQ(Paths(files), c.paths) << c.name;
        EXPECT_EQ(Paths(files, true), c.unreadable) << c.name;
        EXPECT_FALSE(files.stopped) << c.name;
    }
    // Each with the identity the listing gave it.
    const RuleFiles tree = ListRuleFiles(disk, "/p", "", RuleScope::Tree, {});
    EXPECT_EQ(tree.files[2].identity, disk.files.at("/p/sub/c.jpg").identity);
}

TEST(ListRuleFiles, StopsWhenToldAndEndsAFolderThatHoldsItself) {
    MemoryFileSystem disk = Tree();
    const RuleFiles stopped =
        ListRuleFiles(disk, "/p", "", RuleScope::Tree, [](std::size_t) { return false; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.files.size(), 2u);

    // A link to the folder itself where the system tells no folder's identity: the walk ends at
    // its depth limit rather than never.
    for (std::string path = "/loop"; path.size() < 200; path += "/.") {
        disk.folders[path] = {{ListedFile{"x", {}}}, {"."}};
    }
    const RuleFiles looped = ListRuleFiles(disk, "/loop", "", RuleScope::Tree, {});
    EXPECT_GT(looped.files.size(), 1u);
    EXPECT_LE(looped.files.size(), 41u);
}

// A tree as deep as a hostile user may make it (each level is one more folder in the last):
// the walk reaches its bottom without running out of stack, and stops there when told.
TEST(ListRuleFiles, WalksATreeFarDeeperThanTheStackWouldHold) {
    constexpr std::size_t kDepth = 200'000;
    class DeepDisk : public MemoryFileSystem {
      public:
        TreeFolder ListTreeFolder(const TreeRoute& route) const override {
            const std::size_t depth = route.names.size();
            TreeFolder out;
            out.identity = {1, depth + 1};
            if (depth == kDepth) {
                out.files.push_back({"bottom.txt", {2, 1}});
            } else {
                out.folders.push_back({"d", {1, depth + 2}, SubfolderKind::Enter});
            }
            return out;
        }
    };
    const DeepDisk disk;
    const RuleFiles walked = ListRuleFiles(disk, "/t", "", RuleScope::Tree, {});
    ASSERT_EQ(walked.files.size(), 1u);
    EXPECT_EQ(walked.files[0].path.size(), std::string("/t").size() + 2 * kDepth + 11);
    EXPECT_TRUE(walked.files[0].path.ends_with("/d/d/bottom.txt"));

    std::size_t asked = 0;
    const RuleFiles stopped = ListRuleFiles(disk, "/t", "", RuleScope::Tree,
                                            [&asked](std::size_t) { return ++asked < 1000; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(asked, 1000u);
    EXPECT_TRUE(stopped.files.empty());
}

// Where the system tells each folder's identity: a folder reached a second way (a bind mount
// the system does not tell apart, a link it shows as a folder) is not gone into again, whether
// it is known before it is opened or only once it is, and a file's second name is listed as
// such, never as a second file to write.
TEST(ListRuleFiles, GoesIntoEachFolderOnceAndListsEachFileOnce) {
    MemoryFileSystem disk = Tree();
    disk.folders["/p"].folders = {"sub", "again", "unknown"};
    disk.folders["/p/again"] = disk.folders["/p"];
    disk.folders["/p/unknown"] = disk.folders["/p/sub"];
    disk.folders["/p/sub"].files.push_back({"second.jpg", disk.files.at("/p/a.jpg").identity});
    disk.folderIdentities = {{"/p", {9, 1}}, {"/p/sub", {9, 2}}, {"/p/again", {9, 1}}};
    // Known only once opened: the listing of /p gave none for it.
    disk.openedIdentities = {{"/p/unknown", {9, 2}}};
    const RuleFiles walked = ListRuleFiles(disk, "/p", "", RuleScope::Tree, {});
    std::vector<std::string> lines;
    for (const RuleFile& file : walked.files) {
        lines.push_back(file.path + " " + std::to_string(static_cast<int>(file.leftAlone)));
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"/p/a.jpg 0", "/p/b.jpg 0", "/p/sub/c.jpg 0",
                                        "/p/sub/second.jpg 5", "/p/again 3", "/p/unknown 3"}));
}

// A disk whose listing gives no identity: the reading of each file tells its second name.
TEST(ReadRuleInputs, ReadsAFileWithTwoNamesOnce) {
    MemoryFileSystem disk = Tree();
    disk.files["/p/a-again.jpg"] = disk.files.at("/p/a.jpg");
    const std::vector<RuleFile> listed = {
        {"/p/a.jpg", {}}, {"/p/b.jpg", {}}, {"/p/a-again.jpg", {}}};
    const std::vector<PreviewInput> inputs = ReadRuleInputs(disk, listed, {});
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].leftAlone, LeftAlone::No);
    EXPECT_EQ(inputs[1].leftAlone, LeftAlone::No);
    EXPECT_EQ(inputs[2].leftAlone, LeftAlone::SameFileAgain);
    const FixedOffsetTimeZone utc(0);
    EXPECT_EQ(RuleWrites(BuildPreview(inputs, {RuleKind::Offset, {0, 1, 0, 0, false}, {}},
                                      {false, true, false}, {utc, DateOrder::DayMonthYear}, {}))
                  .size(),
              2u);
}

class ApplyPreviewTest : public ::testing::Test {
  protected:
    const FixedOffsetTimeZone utc_{0};
    MemoryFileSystem disk_ = Tree();

    // Every file of the tree an hour and a second later, its last write only.
    std::vector<PreviewRow> Preview() {
        const auto files =
            ReadRuleInputs(disk_, ListRuleFiles(disk_, "/p", "", RuleScope::Tree, {}).files, {});
        return BuildPreview(files, {RuleKind::Offset, {0, 1, 0, 1, false}, {}},
                            {false, true, false}, {utc_, DateOrder::DayMonthYear}, {});
    }

    std::int64_t LastWrite(const char* path) {
        return UnixSeconds(disk_.files.at(path).times.lastWrite);
    }
};

TEST_F(ApplyPreviewTest, WritesEachRowAndTheUndoPutsItBack) {
    const auto rows = Preview();
    ASSERT_EQ(RowsToWrite(rows), 3u);
    std::vector<std::size_t> steps;
    const RuleApplyResult result = ApplyPreview(disk_, rows, [&](std::size_t done) {
        steps.push_back(done);
        return true;
    });
    EXPECT_EQ(result.total, 3u);
    EXPECT_TRUE(result.pass.failures.empty());
    EXPECT_TRUE(result.keptOtherwise.empty());
    EXPECT_EQ(steps, (std::vector<std::size_t>{1, 2, 3}));
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg"}) {
        EXPECT_EQ(LastWrite(path), kThen + 3601) << path;
        EXPECT_EQ(UnixSeconds(disk_.files.at(path).times.lastAccess), kThen) << path;
    }
    ASSERT_EQ(result.pass.change.files.size(), 3u);

    const PassResult undo =
        RunPass(disk_, UndoFiles(result.pass.change), PassWrite::Undo(ChangeKind::Times),
                [](std::size_t) { return true; });
    EXPECT_TRUE(undo.failures.empty());
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg"}) {
        EXPECT_EQ(LastWrite(path), kThen) << path;
    }
}

TEST_F(ApplyPreviewTest, LeavesAloneWhatChangedSinceThePreviewAndTellsWhy) {
    const auto rows = Preview();
    disk_.files.erase("/p/a.jpg");
    disk_.files.at("/p/b.jpg").times.lastWrite = At(kThen + 5);
    disk_.refused.insert("/p/sub/c.jpg");
    const RuleApplyResult result = ApplyPreview(disk_, rows, {});
    const auto& failures = result.pass.failures;
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].path, "/p/a.jpg");
    EXPECT_EQ(failures[0].failure, FileFailure::NotFound);
    EXPECT_EQ(failures[1].path, "/p/b.jpg");
    EXPECT_TRUE(failures[1].changedSince);
    EXPECT_EQ(LastWrite("/p/b.jpg"), kThen + 5);
    EXPECT_EQ(failures[2].path, "/p/sub/c.jpg");
    EXPECT_EQ(failures[2].times.accessAndWrite, FileFailure::AccessDenied);
    EXPECT_TRUE(result.pass.change.empty());
}

TEST_F(ApplyPreviewTest, AFileReplacedSinceThePreviewIsLeftAlone) {
    const auto rows = Preview();
    disk_.files.at("/p/b.jpg").identity = {1, 99};
    const RuleApplyResult result = ApplyPreview(disk_, rows, {});
    ASSERT_EQ(result.pass.failures.size(), 1u);
    EXPECT_EQ(result.pass.failures[0].failure, FileFailure::Replaced);
    EXPECT_EQ(LastWrite("/p/b.jpg"), kThen);
}

TEST_F(ApplyPreviewTest, TellsWhatTheDiskKeptOtherwiseAndTheUndoStillFindsIt) {
    disk_.evenSeconds = true;
    const RuleApplyResult result = ApplyPreview(disk_, Preview(), {});
    ASSERT_EQ(result.keptOtherwise.size(), 3u);
    EXPECT_EQ(result.keptOtherwise[0].fields, std::vector<TimeField>{TimeField::LastWrite});
    EXPECT_EQ(UnixSeconds(result.keptOtherwise[0].shown.lastWrite), kThen + 3601);
    EXPECT_EQ(UnixSeconds(result.keptOtherwise[0].read.lastWrite), kThen + 3600);
    // Written all the same, and kept for the undo as the disk holds it, so that the undo does
    // not take the disk's rounding for another program's change.
    ASSERT_EQ(result.pass.change.files.size(), 3u);
    const PassResult undo =
        RunPass(disk_, UndoFiles(result.pass.change), PassWrite::Undo(ChangeKind::Times),
                [](std::size_t) { return true; });
    EXPECT_TRUE(undo.failures.empty());
    EXPECT_EQ(LastWrite("/p/a.jpg"), kThen);
}

TEST_F(ApplyPreviewTest, StopsWhenTold) {
    const RuleApplyResult result =
        ApplyPreview(disk_, Preview(), [](std::size_t) { return false; });
    EXPECT_EQ(result.pass.done, 1u);
    EXPECT_EQ(result.pass.change.files.size(), 1u);
    EXPECT_EQ(LastWrite("/p/b.jpg"), kThen);
}

}  // namespace
}  // namespace tavorel
