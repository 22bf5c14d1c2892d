// A file with two names (a hard link) in a folder of more files than a pass reads ahead in one
// batch: the pass writes the first name, then reaches the second, read ahead after that write,
// long after it. What the pass keeps for the undo, and what its journal records for an undo
// after a restart, is what the second name held before the pass, not what the pass's own write
// of the first name left in it; and no other program is blamed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/commands/attribute_flags.h"
#include "core/commands/folder_pass.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

class KeptJournal : public PassJournal {
  public:
    bool Record(const std::vector<PassRecord>& batch) override {
        records.insert(records.end(), batch.begin(), batch.end());
        return true;
    }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        for (const auto& [number, record] : updates) records.at(number) = record;
    }
    std::vector<PassRecord> records;
};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The second name's place among the files: in a batch that the pass writes on its own thread,
// or in one that it writes over several.
class HardLinkPass : public ::testing::TestWithParam<int> {};

TEST_P(HardLinkPass, TheSecondNameIsRecordedAsThePassFoundIt) {
    testing::TemporaryFolder folder;
    constexpr int kFiles = 6000;
    std::vector<PassFile> files;
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = folder / ("f" + std::to_string(10000 + i));
        if (i == GetParam()) {
            ASSERT_EQ(link(files.front().path.c_str(), path.c_str()), 0);
        } else {
            testing::WriteFile(path, "x");
            ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        }
        files.push_back({path, {}, std::nullopt, std::nullopt});
    }
    PosixFileSystem fileSystem;
    KeptJournal journal;
    const PassResult result = RunPass(
        fileSystem, files, PassWrite::Attributes(kReadOnlyAttribute),
        [](std::size_t) { return true; }, journal);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front().path;
    EXPECT_EQ(ModeOf(files.front().path), mode_t{0444});

    const std::string& second = files[static_cast<std::size_t>(GetParam())].path;
    bool kept = false;
    for (const ChangedFile& changed : result.change.files) {
        if (changed.path != second) continue;
        kept = true;
        EXPECT_EQ(changed.before.attributes.permissions, 0644u);
    }
    EXPECT_TRUE(kept);
    bool recorded = false;
    for (const PassRecord& record : journal.records) {
        if (record.path != second) continue;
        recorded = true;
        EXPECT_EQ(record.before.attributes.permissions, 0644u);
    }
    EXPECT_TRUE(recorded);

    // The undo, in the order of the files: the first name put back, the second then found as
    // the undo left it, and put back too, no other program blamed.
    const PassResult undone = RunPass(fileSystem, UndoFiles(result.change),
                                      PassWrite::Attributes(0), [](std::size_t) { return true; });
    EXPECT_TRUE(undone.failures.empty()) << undone.failures.front().path;
    EXPECT_EQ(ModeOf(second), mode_t{0644});
}

INSTANTIATE_TEST_SUITE_P(Places, HardLinkPass, ::testing::Values(2000, 5999));

}  // namespace
}  // namespace tavorel
