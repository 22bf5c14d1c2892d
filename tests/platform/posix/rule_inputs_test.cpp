// The preview's reading of a tree of real files over several threads, each through an instance
// of the file system of its own: the same readings, in the same order, as one thread gives, to
// the nanosecond, with the `.hidden` list, a second name and a link to a folder among them; and
// a stop leaves the first files read, without a gap.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "core/commands/attribute_flags.h"
#include "core/rules/rule_files.h"
#include "core/rules/rule_preview.h"
#include "core/services/file_system_values.h"
#include "core/time/file_time.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

constexpr int kFolders = 3;
constexpr int kFilesEach = 700;
constexpr std::chrono::milliseconds kAtOnce{0};

void ExpectSameReading(const PreviewInput& got, const PreviewInput& wanted) {
    SCOPED_TRACE(wanted.path);
    EXPECT_EQ(got.path, wanted.path);
    EXPECT_EQ(got.now.failure, wanted.now.failure);
    EXPECT_TRUE(got.now.times == wanted.now.times);
    EXPECT_EQ(got.attributes.failure, wanted.attributes.failure);
    EXPECT_EQ(got.attributes.value, wanted.attributes.value);
    EXPECT_EQ(got.attributes.permissions, wanted.attributes.permissions);
    EXPECT_TRUE(got.identity == wanted.identity);
    EXPECT_EQ(got.leftAlone, wanted.leftAlone);
    EXPECT_EQ(got.disk, wanted.disk);
}

class RuleInputsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder = top_ + "/d" + std::to_string(f);
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            for (int i = 0; i < kFilesEach; ++i) {
                const std::string path = folder + "/f" + std::to_string(i) + ".txt";
                WriteFile(path, "x");
                // Each file its own last write, to the nanosecond.
                const int n = f * kFilesEach + i;
                const timespec times[2] = {{1'600'000'000 + n, n + 1}, {1'500'000'000 + n, n + 7}};
                ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
                if (n % 5 == 0) {
                    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
                }
            }
        }
        WriteFile(top_ + "/d1/.hidden", "f3.txt\nf4.txt\n");
        ASSERT_EQ(link((top_ + "/d0/f1.txt").c_str(), (top_ + "/d2/second.txt").c_str()), 0);
        ASSERT_EQ(symlink((top_ + "/d0").c_str(), (top_ + "/d2/link").c_str()), 0);
    }

    [[nodiscard]] std::vector<RuleFile> Listed() const {
        return ListRuleFiles(PosixFileSystem(), top_, "", RuleScope::Tree, {}).files;
    }

    TemporaryFolder folder_;
    std::string top_ = folder_.path();
};

TEST_F(RuleInputsTest, SeveralThreadsReadWhatOneReadsInTheSameOrder) {
    const std::vector<RuleFile> listed = Listed();
    ASSERT_EQ(listed.size(), std::size_t{kFolders * kFilesEach + 2});
    PosixFileSystem one;
    const std::vector<PreviewInput> alone = ReadRuleInputs(one, listed, {});
    PosixFileSystem many;
    std::atomic<bool> askedElsewhere = false;
    const auto asking = std::this_thread::get_id();
    const std::vector<PreviewInput> spread = ReadRuleInputs(
        many, listed,
        [&](std::size_t) {
            if (std::this_thread::get_id() != asking) askedElsewhere = true;
            return true;
        },
        6, kAtOnce);
    EXPECT_TRUE(askedElsewhere) << "no other thread read";
    ASSERT_EQ(spread.size(), alone.size());
    int hidden = 0, readOnly = 0, leftAlone = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ExpectSameReading(spread[i], alone[i]);
        hidden += (alone[i].attributes.value & kHiddenAttribute) != 0;
        readOnly += (alone[i].attributes.value & kReadOnlyAttribute) != 0;
        leftAlone += alone[i].leftAlone != LeftAlone::No;
    }
    // What the tree holds was read, not only read alike.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(readOnly, kFolders * kFilesEach / 5);
    EXPECT_EQ(leftAlone, 2);  // the second name and the link
    for (const PreviewInput& input : spread) {
        if (input.path != top_ + "/d1/f10.txt") continue;
        const std::int64_t n = kFilesEach + 10;
        const std::uint64_t written = Ticks(input.now.times.lastWrite);
        EXPECT_EQ(written, static_cast<std::uint64_t>((1'500'000'000 + n) * kTicksPerSecond +
                                                      (n + 7) / 100 + 116444736000000000LL));
        EXPECT_EQ(input.now.times.beyondTicks.lastWrite, (n + 7) % 100);
    }
}

TEST_F(RuleInputsTest, AStopOverSeveralThreadsLeavesTheFirstFilesWithoutAGap) {
    const std::vector<RuleFile> listed = Listed();
    PosixFileSystem one;
    const std::vector<PreviewInput> alone = ReadRuleInputs(one, listed, {});
    constexpr std::size_t kStopAt = 900;
    PosixFileSystem many;
    const std::vector<PreviewInput> stopped = ReadRuleInputs(
        many, listed, [](std::size_t done) { return done < kStopAt; }, 6, kAtOnce);
    // How many come first depends on where each thread was when the stop came: the files read
    // past one that a thread left unread are not kept.
    ASSERT_LT(stopped.size(), alone.size());
    for (std::size_t i = 0; i < stopped.size(); ++i) ExpectSameReading(stopped[i], alone[i]);
}

}  // namespace
}  // namespace tavorel
