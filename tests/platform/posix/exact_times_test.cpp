#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/time/file_time.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

// 2023-10-29 01:30:00.987654321 UTC: the second pass of the hour that Paris repeats.
constexpr timespec kRepeatedHour{1'698'543'000, 987'654'321};
constexpr timespec kSubSeconds{1'600'000'000, 123'456'789};

struct Kept {
    timespec access;
    timespec write;
};

Kept KeptTimes(const std::string& path) {
    struct statx info {};
    EXPECT_EQ(statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info), 0);
    return {{info.stx_atime.tv_sec, info.stx_atime.tv_nsec},
            {info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec}};
}

void ExpectSame(const timespec& expected, const timespec& actual, const char* which) {
    EXPECT_EQ(actual.tv_sec, expected.tv_sec) << which;
    EXPECT_EQ(actual.tv_nsec, expected.tv_nsec) << which;
}

FILETIME FromUnix(std::int64_t seconds) { return *FileTimeFromUnixSeconds(seconds); }

struct LeftOutCase {
    const char* what;
    bool writeAccess;
    bool writeWrite;
};

void PrintTo(const LeftOutCase& c, std::ostream* out) { *out << c.what; }

class TimeLeftOutTest : public ::testing::TestWithParam<LeftOutCase> {};

// A time the change leaves out stays as the file holds it, to the nanosecond and in the second
// pass of a repeated hour; a time given is written as given.
TEST_P(TimeLeftOutTest, StaysExactlyAsTheFileHoldsIt) {
    const LeftOutCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / "fichier.txt";
    WriteFile(path, "contenu");
    const timespec both[2] = {kRepeatedHour, kSubSeconds};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), both, 0), 0);

    TimesChange change;
    if (c.writeAccess) change.lastAccess = FromUnix(1'300'000'000);
    if (c.writeWrite) change.lastWrite = FromUnix(1'200'000'000);
    PosixFileSystem fileSystem;
    const TimesWriting writing = fileSystem.WriteTimes(path, change);
    EXPECT_TRUE(writing.ok());

    const Kept kept = KeptTimes(path);
    ExpectSame(c.writeAccess ? timespec{1'300'000'000, 0} : kRepeatedHour, kept.access,
               "last access");
    ExpectSame(c.writeWrite ? timespec{1'200'000'000, 0} : kSubSeconds, kept.write, "last write");
}

INSTANTIATE_TEST_SUITE_P(LeftOutTimes, TimeLeftOutTest,
                         ::testing::Values(LeftOutCase{"OnlyTheLastWrite", false, true},
                                           LeftOutCase{"OnlyTheLastAccess", true, false},
                                           LeftOutCase{"Neither", false, false},
                                           LeftOutCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The creation time the disk keeps, given back as it was read, is no change: nothing is
// written and nothing reported, whatever its nanoseconds.
TEST(TimeLeftOutTest, TheCreationTimeAsReadIsNoChange) {
    TemporaryFolder folder;
    const std::string path = folder / "a";
    WriteFile(path, "a");
    const timespec both[2] = {kRepeatedHour, kSubSeconds};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), both, 0), 0);
    PosixFileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(path);
    ASSERT_TRUE(before.ok());

    TimesChange change;
    change.creation = before.times.creation;
    change.beyondTicks.creation = before.times.beyondTicks.creation;
    const TimesWriting writing = fileSystem.WriteTimes(path, change);
    EXPECT_EQ(writing.creation, FileFailure::None);
    EXPECT_EQ(writing.accessAndWrite, FileFailure::None);
    const Kept kept = KeptTimes(path);
    ExpectSame(kRepeatedHour, kept.access, "last access");
    ExpectSame(kSubSeconds, kept.write, "last write");
    EXPECT_EQ(fileSystem.ReadTimes(path).times, before.times);
}

// A time past what the disk keeps (ext4 and tmpfs keep up to 2446, btrfs further) is refused
// and the file keeps its times exactly, the one left out included.
TEST(TimeLeftOutTest, ATimeTheDiskCannotKeepLeavesEveryTimeExactlyAsItWas) {
    TemporaryFolder folder;
    const std::string path = folder / "a";
    WriteFile(path, "a");
    const timespec both[2] = {kRepeatedHour, kSubSeconds};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), both, 0), 0);
    TimesChange change;
    change.lastWrite = FromUnix(16'725'225'600);  // 2500-01-01
    const TimesWriting writing = PosixFileSystem().WriteTimes(path, change);
    const Kept kept = KeptTimes(path);
    if (writing.ok() && kept.write.tv_sec == 16'725'225'600) {
        GTEST_SKIP() << "this disk keeps the year 2500";
    }
    EXPECT_EQ(writing.accessAndWrite, FileFailure::NotSupported);
    ExpectSame(kRepeatedHour, kept.access, "last access");
    ExpectSame(kSubSeconds, kept.write, "last write");
}

struct ExactCase {
    const char* what;
    timespec access;
    timespec write;
};

void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.what; }

class ExactRestoreTest : public ::testing::TestWithParam<ExactCase> {};

// What an undo does: the times read before a change, written back, are the file's again to the
// nanosecond (the 100 ns ticks and what lies beyond them).
TEST_P(ExactRestoreTest, TimesReadAreWrittenBackToTheNanosecond) {
    const ExactCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / "a";
    WriteFile(path, "a");
    const timespec both[2] = {c.access, c.write};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), both, 0), 0);
    PosixFileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(path);
    ASSERT_TRUE(before.ok());

    TimesChange edit;
    edit.lastAccess = FromUnix(1'000'000'000);
    edit.lastWrite = FromUnix(1'000'000'000);
    ASSERT_TRUE(fileSystem.WriteTimes(path, edit).ok());
    const TimesWriting undo = fileSystem.WriteTimes(path, TimesChange::Exactly(before.times));
    EXPECT_TRUE(undo.ok());

    const Kept kept = KeptTimes(path);
    ExpectSame(c.access, kept.access, "last access");
    ExpectSame(c.write, kept.write, "last write");
    EXPECT_EQ(fileSystem.ReadTimes(path).times, before.times);
}

INSTANTIATE_TEST_SUITE_P(
    StoredTimes, ExactRestoreTest,
    ::testing::Values(ExactCase{"SubSecondsAndRepeatedHour", kRepeatedHour, kSubSeconds},
                      ExactCase{"NanosecondsPastTheTick", {1'500'000'000, 99}, {1'500'000'000, 1}},
                      ExactCase{"WholeSeconds", {1'400'000'000, 0}, {1'400'000'001, 0}},
                      ExactCase{"LastNanosecondOfASecond",
                                {1'400'000'000, 999'999'999},
                                {1'400'000'000, 999'999'900}},
                      ExactCase{"Before1970", {-1, 500'000'000}, {-86'400, 7}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tavorel
