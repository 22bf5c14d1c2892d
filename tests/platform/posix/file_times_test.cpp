/*
 * Checks how PosixFileSystem reads and writes file times, mostly against what the system's own
 * calls report, so that a mistake in its reading cannot hide one in its writing. The tests prepare
 * a file with plain system calls, go through the class, then look at the file again with stat.
 * They cover whole seconds and nanoseconds, missing paths, a creation time that cannot be set,
 * another user's file and times outside the range a file time holds. Some need root or a mounted
 * tmpfs and skip themselves without it.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/time/file_time.h"
#include "mounted_image.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// The result is dereferenced unchecked, so the seconds must be within what a FILETIME can hold.
FILETIME FromUnix(std::int64_t seconds) { return *FileTimeFromUnixSeconds(seconds); }

// The mode is set before the times are written and must be the same afterwards.
struct TimesCase {
    const char* what;
    std::int64_t lastAccess;  // Unix seconds
    std::int64_t lastWrite;
    mode_t mode;
};

void PrintTo(const TimesCase& c, std::ostream* out) { *out << c.what; }

class WriteTimesTest : public ::testing::TestWithParam<TimesCase> {};

TEST_P(WriteTimesTest, SetsAccessAndWriteToTheSecondAndLeavesTheContents) {
    const TimesCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / "fichier été.txt";
    // The length is given because the text holds a NUL, at which the constructor would otherwise
    // stop after 7 characters: 7 + 1 + 7 + 1 = 16.
    const std::string content = std::string("contenu\0binaire\n", 16) + "é";
    WriteFile(path, content);
    // Comes after the contents, which a user other than root could not write to a 0444 or 0000
    // file. The calls below must still work: reading a status needs no permission on the file, and
    // setting explicit times needs its ownership.
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);

    PosixFileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(path);
    ASSERT_TRUE(before.ok());
    // The creation time is left out, which is why the result reports no failure for it even on a
    // disk that cannot set one.
    const TimesChange wanted{std::nullopt, FromUnix(c.lastAccess), FromUnix(c.lastWrite)};
    const TimesWriting result = fileSystem.WriteTimes(path, wanted);
    EXPECT_EQ(result.accessAndWrite, FileFailure::None);
    EXPECT_EQ(result.creation, FileFailure::None);

    // Read straight from the system. The nanoseconds must be 0: the fractions the file got when it
    // was made may not survive under the new seconds.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_atim.tv_sec, c.lastAccess);
    EXPECT_EQ(info.st_atim.tv_nsec, 0);
    EXPECT_EQ(info.st_mtim.tv_sec, c.lastWrite);
    EXPECT_EQ(info.st_mtim.tv_nsec, 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);

    const TimesReading after = fileSystem.ReadTimes(path);
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(UnixSeconds(after.times.lastAccess), c.lastAccess);
    EXPECT_EQ(UnixSeconds(after.times.lastWrite), c.lastWrite);
    // Last, since reading the contents may move the access time; a user other than root
    // needs the read permission back first.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(path), content);
}

// The edge cases are -1, the last second of 1969, which must not be taken for an error code, and
// 2'147'483'648, which is 2^31 and the first second a signed 32-bit count cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Files, WriteTimesTest,
    ::testing::Values(TimesCase{"Ordinary", 1'300'000'000, 1'200'000'000, 0644},
                      TimesCase{"ReadOnlyFile", 1'000'000'000, 1'100'000'000, 0444},
                      TimesCase{"NoPermissionAtAll", 1'000'000'000, 1'100'000'000, 0000},
                      TimesCase{"Before1970", -300'000'000, -1, 0644},
                      TimesCase{"Past2038", 2'147'483'648, 4'000'000'000, 0644}),
    [](const ::testing::TestParamInfo<TimesCase>& info) { return info.param.what; });

TEST(ReadTimesTest, GivesTheSystemsTimesToTheNanosecond) {
    TemporaryFolder folder;
    const std::string path = folder / "a";
    WriteFile(path, "a");
    const timespec times[2] = {{1'000'000'000, 987'654'321}, {1'100'000'000, 123'456'789}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    const TimesReading reading = PosixFileSystem().ReadTimes(path);
    ASSERT_TRUE(reading.ok());
    // A tick is 100 ns, so 987'654'321 ns make 9'876'543 ticks with 21 ns left over, and
    // 123'456'789 ns make 1'234'567 with 89 left.
    EXPECT_EQ(Ticks(reading.times.lastAccess), Ticks(FromUnix(1'000'000'000)) + 9'876'543);
    EXPECT_EQ(reading.times.beyondTicks.lastAccess, 21);
    EXPECT_EQ(Ticks(reading.times.lastWrite), Ticks(FromUnix(1'100'000'000)) + 1'234'567);
    EXPECT_EQ(reading.times.beyondTicks.lastWrite, 89);
    // The file was made now: its creation time, kept or derived, is not after the change time.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // utimensat cannot set the change time, only move it to the present, so it bounds the creation
    // time from above. Whole seconds are compared, and the same second passes.
    EXPECT_LE(UnixSeconds(reading.times.creation), info.st_ctim.tv_sec);
}

struct MissingCase {
    const char* what;
    // Joined to the test's temporary folder.
    const char* relative;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.what; }

class MissingFileTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingFileTest, FailsNotFound) {
    TemporaryFolder folder;
    // Serves the case that uses a file as a folder, where the system reports ENOTDIR instead of
    // ENOENT; both must come out as NotFound.
    WriteFile(folder / "file", "x");
    const std::string path = folder / GetParam().relative;
    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.ReadTimes(path).failure, FileFailure::NotFound);
    const TimesChange times{FromUnix(1'000'000'000), FromUnix(1'000'000'000),
                            FromUnix(1'000'000'000)};
    EXPECT_EQ(fileSystem.WriteTimes(path, times).accessAndWrite, FileFailure::NotFound);
    EXPECT_EQ(fileSystem.ReadAttributes(path).failure, FileFailure::NotFound);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::NotFound);
    // A write to a missing path must not create the file.
    EXPECT_FALSE(testing::Exists(path));
}

INSTANTIATE_TEST_SUITE_P(MissingPaths, MissingFileTest,
                         ::testing::Values(MissingCase{"Gone", "gone.txt"},
                                           MissingCase{"FolderGone", "nofolder/a.txt"},
                                           MissingCase{"FileUsedAsFolder", "file/a.txt"}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return info.param.what;
                         });

// On a disk that keeps the creation time where it cannot be set (ext4, tmpfs...), asking for
// the value it already has is no failure; asking for another one is.
TEST(CreationTimeTest, NotSupportedOnlyWhenAskedForAnotherValue) {
    TemporaryFolder folder;
    const std::string path = folder / "a";
    WriteFile(path, "contents");
    PosixFileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(path);
    ASSERT_TRUE(before.ok());

    // The nanoseconds beyond the tick go back with the creation time; without them, a disk that
    // keeps a finer value would be asked for a different one.
    TimesChange same{before.times.creation,
                     FromUnix(1'000'000'000),
                     FromUnix(1'000'000'000),
                     {before.times.beyondTicks.creation, 0, 0}};
    const TimesWriting unchanged = fileSystem.WriteTimes(path, same);
    EXPECT_EQ(unchanged.creation, FileFailure::None);
    EXPECT_EQ(unchanged.accessAndWrite, FileFailure::None);

    // Another value: still the other two times are set.
    TimesChange other{FromUnix(UnixSeconds(before.times.creation) - 86'400),
                      FromUnix(1'200'000'000), FromUnix(1'250'000'000)};
    // The creation time asked for is one day earlier. Its failure is reported apart from the other
    // two times, which must still reach the disk; their values differ from the first write's, so
    // stat shows that this call set them.
    const TimesWriting changed = fileSystem.WriteTimes(path, other);
    EXPECT_EQ(changed.creation, FileFailure::NotSupported);
    EXPECT_EQ(changed.accessAndWrite, FileFailure::None);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_atim.tv_sec, 1'200'000'000);
    EXPECT_EQ(info.st_mtim.tv_sec, 1'250'000'000);
    EXPECT_EQ(ReadFile(path), "contents");
}

// Root passes every permission check, so the refusal is seen from a child process that has
// given up its rights.
TEST(PermissionTest, AnotherUsersFileIsAccessDenied) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file owned by another user";
    TemporaryFolder folder;
    // Lets the child search the folder, so that the refusal comes from the file's ownership and
    // not from the way to it.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const std::string path = folder / "root's";
    WriteFile(path, "x");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups go first and the user last, because once the user is changed the process may
        // no longer change its groups. Exit code 2 means the rights could not be dropped, which
        // the parent tells from 1, a call that was not refused.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        PosixFileSystem fileSystem;
        const TimesChange times{FromUnix(1'000'000'000), FromUnix(1'000'000'000),
                                FromUnix(1'000'000'000)};
        const bool timesRefused =
            fileSystem.WriteTimes(path, times).accessAndWrite == FileFailure::AccessDenied;
        const bool attributesRefused =
            fileSystem.WriteAttributes(path, 1) == FileFailure::AccessDenied;
        // _exit runs no destructors, so the child does not clean up the temporary folder it shares
        // with the parent.
        _exit(timesRefused && attributesRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

}  // namespace
}  // namespace tavorel

namespace tavorel {
namespace {

// Linux disks keep a birth time that no call sets: the window knows it before any write.
TEST(CreationTimeSupportTest, NoOnTheLinuxDisksAndUnknownWithoutAFolder) {
    TemporaryFolder folder;
    WriteFile(folder / "file", "x");
    PosixFileSystem fileSystem;
    // No is a firm answer for an existing folder; a path that is missing or names a file gives
    // Unknown.
    EXPECT_EQ(fileSystem.CanSetCreationTime(folder.path()), CreationTimeSupport::No);
    EXPECT_EQ(fileSystem.CanSetCreationTime(folder / "missing"), CreationTimeSupport::Unknown);
    EXPECT_EQ(fileSystem.CanSetCreationTime(folder / "file"), CreationTimeSupport::Unknown);
    testing::MountedImage memory{testing::MountedImage::Kind::Tmpfs, "size=64k"};
    // The checks above have already run by then, so a machine that cannot mount loses only the
    // tmpfs one.
    if (!memory.mounted()) GTEST_SKIP() << memory.whyNot();
    EXPECT_EQ(fileSystem.CanSetCreationTime(memory / ""), CreationTimeSupport::No);
}

// A time that no file time holds (tmpfs and btrfs keep any 64-bit count of seconds): read as
// the range's end, it would be shown as another date, shifted from there by a rule and put back
// there by an undo. The file's times are refused as unreadable instead, and it is left alone.
struct OutOfRangeCase {
    const char* name;
    std::int64_t seconds;  // since 1970
};

class OutOfRangeTimeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRangeTimeTest, IsAFailureNotTheRangesEnd) {
    testing::MountedImage memory{testing::MountedImage::Kind::Tmpfs, "size=64k"};
    if (!memory.mounted()) GTEST_SKIP() << memory.whyNot();
    const std::string path = memory / "ancien.txt";
    WriteFile(path, "contenu");
    // UTIME_OMIT leaves the access time as it is, so only the last write is out of range: one such
    // time is enough to fail the whole reading.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(GetParam().seconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat kept {};
    ASSERT_EQ(stat(path.c_str(), &kept), 0);
    // The kernel may bring a time into the disk's range without reporting an error, so the stored
    // value is read back before anything is concluded from it.
    if (kept.st_mtim.tv_sec != GetParam().seconds) GTEST_SKIP() << "this tmpfs clamps times";

    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.ReadTimes(path).failure, FileFailure::TimeOutOfRange);
    const FileState state = fileSystem.ReadState(path);
    EXPECT_EQ(state.times.failure, FileFailure::TimeOutOfRange);
    // Only the times are refused; the entry can still be identified.
    EXPECT_TRUE(state.identity.known());
}

// File times start at 1601, which is -11'644'473'600 in Unix seconds, so the second case misses
// the range by one second. At the other end, 1'200'000'000'000 s are 1.2e19 ticks, more than the
// 9.2e18 a signed 64-bit count holds.
INSTANTIATE_TEST_SUITE_P(Times, OutOfRangeTimeTest,
                         ::testing::Values(OutOfRangeCase{"TheYear1000", -30'597'177'600},
                                           OutOfRangeCase{"TheSecondBefore1601", -11'644'473'601},
                                           OutOfRangeCase{"TheYear40000", 1'200'000'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
