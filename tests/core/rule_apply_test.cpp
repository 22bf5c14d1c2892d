// The files a rule acts on, and the writing of its preview, over files in memory: what is
// written, what is left alone and why, what the disk kept otherwise, and what the undo keeps.

#include "core/rule_apply.h"

#include <gtest/gtest.h>

#include "core/fixed_offset_time_zone.h"
#include "core/rule_files.h"
#include "memory_file_system.h"

namespace tavorel {
namespace {

using testing::MemoryFileSystem;

// Dereferenced without a check, so the seconds must lie within what a FILETIME can hold.
FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

constexpr std::int64_t kThen = 1'198'589'400;  // 25/12/2007 13:30:00 UTC

MemoryFileSystem Tree() {
    MemoryFileSystem disk;
    disk.folders["/p"] = {{"a.jpg", ".hidden", "b.jpg"}, {"sub", "unreadable"}};
    disk.folders["/p/sub"] = {{"c.jpg"}, {}};
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg", "/p/.hidden"}) {
        disk.files[path] = {{At(kThen), At(kThen), At(kThen)}, 0};
    }
    return disk;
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
        EXPECT_EQ(files.paths, c.paths) << c.name;
        EXPECT_EQ(files.unreadableFolders, c.unreadable) << c.name;
        EXPECT_FALSE(files.stopped) << c.name;
    }
}

TEST(ListRuleFiles, StopsWhenToldAndEndsAFolderThatHoldsItself) {
    MemoryFileSystem disk = Tree();
    const RuleFiles stopped =
        ListRuleFiles(disk, "/p", "", RuleScope::Tree, [](std::size_t) { return false; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.paths.size(), 2u);

    // A link to the folder itself: the walk ends at its depth limit rather than never.
    disk.folders["/loop"] = {{"x"}, {"."}};
    for (std::string path = "/loop"; path.size() < 200; path += "/.")
        disk.folders[path] = {{"x"}, {"."}};
    const RuleFiles looped = ListRuleFiles(disk, "/loop", "", RuleScope::Tree, {});
    EXPECT_GT(looped.paths.size(), 1u);
    EXPECT_LE(looped.paths.size(), 41u);
}

class ApplyPreviewTest : public ::testing::Test {
  protected:
    const FixedOffsetTimeZone utc_{0};
    MemoryFileSystem disk_ = Tree();

    // Every file of the folder an hour and a second later, its last write only.
    std::vector<PreviewRow> Preview() {
        const auto files =
            ReadRuleInputs(disk_, ListRuleFiles(disk_, "/p", "", RuleScope::Tree, {}).paths, {});
        return BuildPreview(files, {RuleKind::Offset, {0, 1, 0, 1, false}, {}},
                            {false, true, false}, {utc_, DateOrder::DayMonthYear}, {});
    }
};

TEST_F(ApplyPreviewTest, WritesEachRowAndKeepsItForTheUndo) {
    const auto rows = Preview();
    ASSERT_EQ(RowsToWrite(rows), 3u);
    std::vector<std::size_t> steps;
    const RuleApplyResult result = ApplyPreview(disk_, rows, [&](std::size_t done) {
        steps.push_back(done);
        return true;
    });
    EXPECT_EQ(result.written, 3u);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(result.keptOtherwise.empty());
    EXPECT_EQ(steps, (std::vector<std::size_t>{1, 2, 3}));
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/sub/c.jpg"}) {
        EXPECT_EQ(UnixSeconds(disk_.files[path].times.lastWrite), kThen + 3601) << path;
        EXPECT_EQ(UnixSeconds(disk_.files[path].times.lastAccess), kThen) << path;
    }
    ASSERT_EQ(result.change.files.size(), 3u);
    EXPECT_EQ(UnixSeconds(result.change.files[0].before.times.times.lastWrite), kThen);
}

TEST_F(ApplyPreviewTest, LeavesAloneWhatChangedSinceThePreviewAndTellsWhy) {
    const auto rows = Preview();
    disk_.files.erase("/p/a.jpg");
    disk_.files["/p/b.jpg"].times.lastWrite = At(kThen + 5);
    disk_.refused.insert("/p/sub/c.jpg");
    const RuleApplyResult result = ApplyPreview(disk_, rows, {});
    ASSERT_EQ(result.failures.size(), 3u);
    EXPECT_EQ(result.failures[0].path, "/p/a.jpg");
    EXPECT_EQ(result.failures[0].failure, FileFailure::NotFound);
    EXPECT_EQ(result.failures[1].path, "/p/b.jpg");
    EXPECT_TRUE(result.failures[1].changedSince);
    EXPECT_EQ(UnixSeconds(disk_.files["/p/b.jpg"].times.lastWrite), kThen + 5);
    EXPECT_EQ(result.failures[2].path, "/p/sub/c.jpg");
    EXPECT_EQ(result.failures[2].written.accessAndWrite, FileFailure::AccessDenied);
    EXPECT_TRUE(result.change.empty());
}

TEST_F(ApplyPreviewTest, TellsWhatTheDiskKeptOtherwise) {
    disk_.evenSeconds = true;
    const auto rows = Preview();
    const RuleApplyResult result = ApplyPreview(disk_, rows, {});
    ASSERT_EQ(result.keptOtherwise.size(), 3u);
    EXPECT_EQ(result.keptOtherwise[0].fields, std::vector<TimeField>{TimeField::LastWrite});
    EXPECT_EQ(UnixSeconds(result.keptOtherwise[0].shown.lastWrite), kThen + 3601);
    EXPECT_EQ(UnixSeconds(result.keptOtherwise[0].read.lastWrite), kThen + 3600);
    // Written all the same, and so kept for the undo.
    EXPECT_EQ(result.change.files.size(), 3u);
}

TEST_F(ApplyPreviewTest, StopsWhenTold) {
    const RuleApplyResult result =
        ApplyPreview(disk_, Preview(), [](std::size_t) { return false; });
    EXPECT_EQ(result.written, 1u);
    EXPECT_EQ(result.change.files.size(), 1u);
    EXPECT_EQ(UnixSeconds(disk_.files["/p/b.jpg"].times.lastWrite), kThen);
}

}  // namespace
}  // namespace tavorel
