/*
 * Checks that reads and writes act on a folder's own entry and not on what a link there points to,
 * and that files are told apart by device, inode and the raw bytes of their names. The LinkOutTest
 * cases keep a target with a known mode, times and contents in one temporary folder, plant a link
 * to it in another, run the calls, then compare the target with its starting state. Where a file
 * is swapped for a link, the moment of the swap relative to the listing, the batch and the reading
 * is what each case tests. The remaining tests use plain files and compare results with lstat.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/file_time.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// Describes a link itself, since lstat does not follow it. A failed call is recorded without
// ending the test, and the zeroed struct then gives zeros instead of garbage.
struct stat Lstat(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Compares names byte for byte and hands back a copy of the entry, or nullopt when no entry has
// that name.
std::optional<ListedFile> Listed(const FolderContents& contents, const std::string& name) {
    for (const ListedFile& file : contents.files) {
        if (file.name == name) return file;
    }
    return std::nullopt;
}

// All three times are set, far from the target's 1'500'000'000, so a write that followed the link
// would show in its seconds.
const TimesChange kSomeTimes{*FileTimeFromUnixSeconds(1'000'000'000),
                             *FileTimeFromUnixSeconds(1'000'000'000),
                             *FileTimeFromUnixSeconds(1'000'000'000)};

// A target elsewhere, which no pass over the folder may change.
class LinkOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(target_, "secret");
        ASSERT_EQ(chmod(target_.c_str(), 0644), 0);
        // Set after the contents, as writing them moves the last write. The 5 and 7 ns lie below a
        // 100 ns tick, so even the same times written back in whole ticks would show, and they
        // differ so that one cannot pass for the other.
        const timespec both[2] = {{1'500'000'000, 5}, {1'500'000'000, 7}};
        ASSERT_EQ(utimensat(AT_FDCWD, target_.c_str(), both, 0), 0);
        WriteFile(folder_ / "a.txt", "a");
    }
    // As another user of the folder would: the link made aside, then renamed over the file.
    void SwapForALink(const std::string& path) {
        // symlink refuses a name already taken, hence the detour. The rename replaces the file in
        // one step, and because the link is made while the old file still exists, the two cannot
        // share an inode number.
        const std::string aside = folder_ / "aside";
        ASSERT_EQ(symlink(target_.c_str(), aside.c_str()), 0);
        ASSERT_EQ(rename(aside.c_str(), path.c_str()), 0);
    }
    // The status is taken before ReadFile, which may itself move the access time. The last check
    // is on the link's folder: a refused write must not leave a hidden list there either.
    void ExpectTargetUntouched() {
        const struct stat info = Lstat(target_);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(info.st_atim.tv_sec, 1'500'000'000);
        EXPECT_EQ(info.st_atim.tv_nsec, 5);
        EXPECT_EQ(info.st_mtim.tv_sec, 1'500'000'000);
        EXPECT_EQ(info.st_mtim.tv_nsec, 7);
        EXPECT_EQ(ReadFile(target_), "secret");
        EXPECT_FALSE(testing::Exists(folder_ / ".hidden"));
    }
    // Members are initialised in the order they are declared, so both folders must stay above the
    // paths built from them.
    TemporaryFolder elsewhere_;
    TemporaryFolder folder_;
    std::string target_ = elsewhere_ / "passwd";
    std::string link_ = folder_ / "link-out.txt";
    PosixFileSystem fileSystem_;
};

TEST_F(LinkOutTest, IsNotListedAndNothingGoesThroughIt) {
    ASSERT_EQ(symlink(target_.c_str(), link_.c_str()), 0);
    const auto contents = fileSystem_.ListFolder(folder_.path());
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->files.size(), 1u);
    EXPECT_EQ(contents->files.front().name, "a.txt");

    // Outside a batch, the combined reading and the two single ones must give the same refusal.
    const FileState state = fileSystem_.ReadState(link_);
    EXPECT_EQ(state.times.failure, FileFailure::Replaced);
    EXPECT_EQ(state.attributes.failure, FileFailure::Replaced);
    EXPECT_EQ(fileSystem_.ReadTimes(link_).failure, FileFailure::Replaced);
    EXPECT_EQ(fileSystem_.ReadAttributes(link_).failure, FileFailure::Replaced);
    const TimesWriting writing = fileSystem_.WriteTimes(link_, kSomeTimes);
    EXPECT_EQ(writing.accessAndWrite, FileFailure::Replaced);
    EXPECT_EQ(writing.creation, FileFailure::Replaced);
    // Bit 1 is read-only and bit 2 is hidden, so these are all their combinations. 0 is refused
    // too, though the target is already writable and unhidden: a link does not count as nothing to
    // change.
    for (const std::uint32_t value : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(fileSystem_.WriteAttributes(link_, value), FileFailure::Replaced) << value;
    }
    // The reading passed in is a successful one asking for mode 0400, so the refusal can only come
    // from the entry; followed through the link, it would turn the target's 0644 into 0400.
    EXPECT_EQ(fileSystem_.RestoreAttributes(link_, {FileFailure::None, 1, 0400}),
              FileFailure::Replaced);
    ExpectTargetUntouched();
}

// A file swapped for a link after the folder was listed: its status tells, its identity is no
// longer the listed one, and nothing reaches the link's target.
TEST_F(LinkOutTest, AFileSwappedForALinkAfterTheListingIsRefused) {
    const auto contents = fileSystem_.ListFolder(folder_.path());
    ASSERT_TRUE(contents);
    const auto listed = Listed(*contents, "a.txt");
    ASSERT_TRUE(listed);
    const std::string path = folder_ / "a.txt";
    SwapForALink(path);

    // The batch opens after the swap, so nothing read within it can describe the old file.
    fileSystem_.BeginBatch();
    const FileState state = fileSystem_.ReadState(path);
    EXPECT_EQ(state.times.failure, FileFailure::Replaced);
    EXPECT_NE(state.identity, listed->identity);
    EXPECT_EQ(fileSystem_.WriteTimes(path, kSomeTimes).accessAndWrite, FileFailure::Replaced);
    EXPECT_EQ(fileSystem_.WriteAttributes(path, 3), FileFailure::Replaced);
    // The refusals were already returned by the calls themselves; ending the batch does not report
    // them again.
    EXPECT_TRUE(fileSystem_.EndBatch().ok());
    ExpectTargetUntouched();
}

// Swapped in the instant between a pass's reading and its write, which reuses that reading:
// the mode is still changed on the entry itself, which the kernel refuses for a link.
TEST_F(LinkOutTest, AFileSwappedBetweenTheReadingAndTheWriteIsRefused) {
    const std::string path = folder_ / "a.txt";
    // Here the batch opens before the swap, and the successful reading inside it is the one the
    // write may reuse.
    fileSystem_.BeginBatch();
    ASSERT_TRUE(fileSystem_.ReadState(path).ok());
    SwapForALink(path);
    EXPECT_EQ(fileSystem_.WriteAttributes(path, 1), FileFailure::Replaced);
    EXPECT_TRUE(fileSystem_.EndBatch().ok());
    // Looked at once the batch has ended, so a change put off until then would be seen as well.
    ExpectTargetUntouched();
}

TEST(ListedIdentityTest, IsTheDeviceAndInodeOfEachFile) {
    TemporaryFolder folder;
    for (const char* name : {"a", "b", ".c"}) WriteFile(folder / name, name);
    const auto contents = PosixFileSystem().ListFolder(folder.path());
    ASSERT_TRUE(contents);
    // Three entries, so a name that starts with a dot is listed like the others.
    ASSERT_EQ(contents->files.size(), 3u);
    for (const ListedFile& file : contents->files) {
        const FileIdentity identity = PosixFileSystem().ReadState(folder / file.name).identity;
        // Skipping leaves the whole test, so the comparisons run only when the listing supplies an
        // identity.
        if (!file.identity.known()) GTEST_SKIP() << "this disk's listing gives no identity";
        const struct stat info = Lstat(folder / file.name);
        EXPECT_EQ(file.identity.device, static_cast<std::uint64_t>(info.st_dev)) << file.name;
        EXPECT_EQ(file.identity.inode, static_cast<std::uint64_t>(info.st_ino)) << file.name;
        EXPECT_EQ(file.identity, identity) << file.name;
    }
}

// Two names that show alike on screen, one of them not UTF-8 at all: two files, each listed,
// written and hidden by its own bytes.
TEST(ByteNamesTest, TwinNamesAreTwoFilesEachWrittenAlone) {
    TemporaryFolder folder;
    // A lone e9 byte is é in Latin-1 but invalid in UTF-8; ef bf bd is U+FFFD, the sign commonly
    // shown in place of such a byte. Each escape ends at the dot, which is not a hexadecimal
    // digit.
    const std::string latin1 = "caf\xe9.txt";
    const std::string replacement = "caf\xef\xbf\xbd.txt";
    WriteFile(folder / latin1, "latin-1");
    WriteFile(folder / replacement, "utf-8");
    for (const std::string& name : {latin1, replacement}) {
        const timespec both[2] = {{1'400'000'000, 0}, {1'400'000'000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (folder / name).c_str(), both, 0), 0);
        ASSERT_EQ(chmod((folder / name).c_str(), 0644), 0);
    }
    PosixFileSystem fileSystem;
    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    ASSERT_TRUE(Listed(*contents, latin1));
    ASSERT_TRUE(Listed(*contents, replacement));
    EXPECT_NE(Listed(*contents, latin1)->identity, Listed(*contents, replacement)->identity);

    TimesChange change;
    change.lastWrite = *FileTimeFromUnixSeconds(1'000'000'000);
    ASSERT_TRUE(fileSystem.WriteTimes(folder / latin1, change).ok());
    EXPECT_EQ(Lstat(folder / latin1).st_mtim.tv_sec, 1'000'000'000);
    EXPECT_EQ(Lstat(folder / replacement).st_mtim.tv_sec, 1'400'000'000);

    // 3 asks for both read-only and hidden: 0644 becomes 0444, and the list gains the name in its
    // own bytes, unconverted. The twin keeps 0644 and reads 0.
    ASSERT_EQ(fileSystem.WriteAttributes(folder / latin1, 3), FileFailure::None);
    EXPECT_EQ(ReadFile(folder / ".hidden"), latin1 + "\n");
    EXPECT_EQ(Lstat(folder / latin1).st_mode & 07777, 0444u);
    EXPECT_EQ(Lstat(folder / replacement).st_mode & 07777, 0644u);
    EXPECT_EQ(fileSystem.ReadAttributes(folder / latin1).value, 3u);
    EXPECT_EQ(fileSystem.ReadAttributes(folder / replacement).value, 0u);

    // The list holds both names after the first call, and the second must take out only the
    // Latin-1 line. Matching names by how they look would remove both or the wrong one.
    ASSERT_EQ(fileSystem.WriteAttributes(folder / replacement, 2), FileFailure::None);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / latin1, 0), FileFailure::None);
    EXPECT_EQ(ReadFile(folder / ".hidden"), replacement + "\n");
    EXPECT_EQ(ReadFile(folder / latin1), "latin-1");
    EXPECT_EQ(ReadFile(folder / replacement), "utf-8");
}

}  // namespace
}  // namespace tavorel
