#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "mounted_image.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::Exists;
using testing::ModeOf;
using testing::MountedImage;
using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// Entries whose name starts so: what a failed rewrite might leave behind.
int EntriesStartingWith(const std::string& folder, const std::string& start) {
    int count = 0;
    DIR* stream = opendir(folder.c_str());
    if (stream == nullptr) return -1;
    while (const dirent* entry = readdir(stream)) {
        if (std::string(entry->d_name).starts_with(start)) ++count;
    }
    closedir(stream);
    return count;
}

// Creates files in the folder until the disk refuses one more; the file slots are then all used.
void UseEveryFileSlot(const std::string& folder) {
    for (int i = 0; i < 10'000; ++i) {
        const std::string path = folder + "/slot" + std::to_string(i);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC);
            return;
        }
        close(fd);
    }
    FAIL() << "the disk never ran out of file slots";
}

// Fills the disk's space with one file; its path, to free the space again.
std::string FillTheSpace(const std::string& folder) {
    const std::string path = folder + "/filler";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
    return path;
}

struct FullCase {
    const char* what;
    const char* options;
    bool spaceLeft;  // false: the space is used up, true: the file slots
    FileFailure failure;
};

void PrintTo(const FullCase& c, std::ostream* out) { *out << c.what; }

class FullDiskTest : public ::testing::TestWithParam<FullCase> {};

// The pass's files got their modes, but their hidden choice could not be written: the end of
// the batch names them all, with the list and why, and leaves no half-written list.
TEST_P(FullDiskTest, TheBatchEndNamesTheFilesWhoseChoiceWasNotRecorded) {
    const FullCase& c = GetParam();
    MountedImage disk{MountedImage::Kind::Tmpfs, c.options};
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    const std::string folder = disk / "";
    const std::vector<std::string> files = {folder + "a", folder + "b"};
    for (const std::string& path : files) WriteFile(path, "");
    if (c.spaceLeft) {
        UseEveryFileSlot(folder);
    } else {
        (void)FillTheSpace(folder);
    }

    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    for (const std::string& path : files) {
        EXPECT_EQ(fileSystem.WriteAttributes(path, 3), FileFailure::None) << path;
    }
    const BatchEnd end = fileSystem.EndBatch();
    EXPECT_EQ(end.failure, c.failure);
    EXPECT_EQ(end.list, folder + ".hidden");
    EXPECT_EQ(end.files, files);
    EXPECT_FALSE(Exists(folder + ".hidden"));
    EXPECT_EQ(EntriesStartingWith(folder, ".hidden"), 0);
    for (const std::string& path : files) EXPECT_EQ(ModeOf(path), 0444u) << path;
    // Outside a batch, the one file's write says the same.
    EXPECT_EQ(fileSystem.WriteAttributes(files.front(), 2), c.failure);
}

INSTANTIATE_TEST_SUITE_P(
    FullDisks, FullDiskTest,
    ::testing::Values(FullCase{"NoSpaceLeft", "size=64k,mode=0755", false, FileFailure::DiskFull},
                      FullCase{"NoFileSlotLeft", "size=1m,nr_inodes=8,mode=0755", true,
                               FileFailure::NoFileSlots}),
    [](const auto& info) { return std::string(info.param.what); });

// A folder its user may not write in: root passes every check, so the pass runs in a child that
// has given up its rights, on files it owns.
TEST(UnwritableListTest, AFolderWithoutWritePermissionIsAccessDenied) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files to another user";
    TemporaryFolder folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const std::vector<std::string> files = {folder / "a", folder / "b"};
    for (const std::string& path : files) {
        WriteFile(path, "");
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        PosixFileSystem fileSystem;
        fileSystem.BeginBatch();
        bool written = true;
        for (const std::string& path : files) {
            written = written && fileSystem.WriteAttributes(path, 2) == FileFailure::None;
        }
        const BatchEnd end = fileSystem.EndBatch();
        _exit(written && end.failure == FileFailure::AccessDenied &&
                      end.list == folder / ".hidden" && end.files == files
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(Exists(folder / ".hidden"));
}

// A list that could not be written during the pass keeps its names for the end, when the disk
// may have room again.
TEST(HiddenListProgressTest, AFailedWriteDuringThePassLosesNoName) {
    MountedImage disk{MountedImage::Kind::Tmpfs, "size=64k,mode=0755"};
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    const std::string folder = disk / "";
    for (const char* name : {"a", "b"}) WriteFile(folder + name, "");
    const std::string filler = FillTheSpace(folder);

    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    ASSERT_EQ(fileSystem.WriteAttributes(folder + "a", 2), FileFailure::None);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(fileSystem.WriteAttributes(folder + "b", 2), FileFailure::None);  // cannot write
    EXPECT_FALSE(Exists(folder + ".hidden"));
    ASSERT_EQ(unlink(filler.c_str()), 0);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_EQ(ReadFile(folder + ".hidden"), "a\nb\n");
}

// A long pass writes its list out as it goes, at least every second.
TEST(HiddenListProgressTest, ALongPassWritesTheListEverySecond) {
    TemporaryFolder folder;
    for (const char* name : {"a", "b", "c"}) WriteFile(folder / name, name);
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    EXPECT_FALSE(Exists(folder / ".hidden"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "b", 2), FileFailure::None);
    EXPECT_EQ(ReadFile(folder / ".hidden"), "a\nb\n");
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 0), FileFailure::None);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "c", 2), FileFailure::None);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_EQ(ReadFile(folder / ".hidden"), "b\nc\n");
}

// The list keeps the mode and owner it has when it is rewritten, not those it had when the pass
// first read it.
TEST(HiddenListProgressTest, TheRewriteKeepsTheModeTheListHasThen) {
    TemporaryFolder folder;
    WriteFile(folder / "a", "a");
    WriteFile(folder / ".hidden", "x\n");
    ASSERT_EQ(chmod((folder / ".hidden").c_str(), 0644), 0);
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    ASSERT_EQ(chmod((folder / ".hidden").c_str(), 0400), 0);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_EQ(ReadFile(folder / ".hidden"), "x\na\n");
    EXPECT_EQ(ModeOf(folder / ".hidden"), 0400u);
}

// A pass killed by a signal leaves the list in step with the files it made read-only, give or
// take the last second: the files hidden before the last writing are listed.
TEST(HiddenListProgressTest, APassKilledBySignalLeavesTheListInStep) {
    TemporaryFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        names.push_back("f" + std::to_string(i));
        WriteFile(folder / names.back(), "x");
        ASSERT_EQ(chmod((folder / names.back()).c_str(), 0644), 0);
    }
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(done[0]);
        PosixFileSystem fileSystem;
        fileSystem.BeginBatch();
        for (int i = 0; i < 5; ++i) (void)fileSystem.WriteAttributes(folder / names[i], 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        (void)fileSystem.WriteAttributes(folder / names[5], 3);  // a second has passed: written
        (void)fileSystem.WriteAttributes(folder / names[6], 3);
        const char byte = 1;
        (void)write(done[1], &byte, 1);
        pause();  // the end of the batch never comes
        _exit(3);
    }
    close(done[1]);
    char byte = 0;
    ASSERT_EQ(read(done[0], &byte, 1), 1);
    close(done[0]);
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    for (const std::string& name : names) EXPECT_EQ(ModeOf(folder / name), 0444u) << name;
    const std::string listed = ReadFile(folder / ".hidden");
    std::string expected;
    for (int i = 0; i < 6; ++i) expected += names[i] + "\n";
    // The last file may or may not have been written out with them, never before them.
    EXPECT_TRUE(listed == expected || listed == expected + names[6] + "\n") << listed;
}

// Where the list belongs to another user than the one who runs the pass in a folder of theirs
// (root's list in a user's folder), a new list would be the user's: the list is left as it is,
// and the files whose choice it misses are named, one file or a whole folder.
TEST(ListOfAnotherUserTest, IsLeftAsItIsAndSaysWhy) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
    TemporaryFolder folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(chown(folder.path().c_str(), 65534, 65534), 0);
    const std::vector<std::string> files = {folder / "a", folder / "b", folder / "c"};
    for (const std::string& path : files) {
        WriteFile(path, "");
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    WriteFile(folder / ".hidden", "root\nc\n");
    ASSERT_EQ(chmod((folder / ".hidden").c_str(), 0644), 0);
    struct stat before {};
    ASSERT_EQ(stat((folder / ".hidden").c_str(), &before), 0);
    ASSERT_EQ(before.st_uid, 0u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        PosixFileSystem fileSystem;
        // One file: hidden, then shown.
        if (fileSystem.WriteAttributes(files[0], 2) != FileFailure::ListOfAnotherUser) _exit(3);
        if (fileSystem.WriteAttributes(files[2], 0) != FileFailure::ListOfAnotherUser) _exit(4);
        // Nothing to change: the list is only read.
        if (fileSystem.WriteAttributes(files[2], 2) != FileFailure::None) _exit(5);
        fileSystem.BeginBatch();
        for (const std::string& path : {files[0], files[1]}) {
            if (fileSystem.WriteAttributes(path, 2) != FileFailure::None) _exit(6);
        }
        const BatchEnd end = fileSystem.EndBatch();
        _exit(end.failure == FileFailure::ListOfAnotherUser && end.list == folder / ".hidden" &&
                      end.files == std::vector<std::string>{files[0], files[1]}
                  ? 0
                  : 7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(stat((folder / ".hidden").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadFile(folder / ".hidden"), "root\nc\n");
    EXPECT_EQ(EntriesStartingWith(folder.path(), ".hidden."), 0);
}

// Root rewriting a user's list gives the new list that user and that mode.
TEST(ListOfAnotherUserTest, RootKeepsTheOwnerOfAUsersList) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the list to another user";
    TemporaryFolder folder;
    WriteFile(folder / "a", "");
    WriteFile(folder / ".hidden", "x\n");
    ASSERT_EQ(chown((folder / ".hidden").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod((folder / ".hidden").c_str(), 0640), 0);
    PosixFileSystem fileSystem;
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    struct stat after {};
    ASSERT_EQ(stat((folder / ".hidden").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(folder / ".hidden"), "x\na\n");
}

// What another program writes to the list while a pass goes on (a file manager's own « hide »)
// stays as it left it: each writing merges the pass's names into the list as it is then. The
// other program is a child process, which adds a line and takes another out between two files.
TEST(HiddenListMergeTest, AnotherProgramsLinesDuringAPassAreKept) {
    TemporaryFolder folder;
    for (const char* name : {"a", "b", "c"}) WriteFile(folder / name, "");
    WriteFile(folder / ".hidden", "x\ny\nc\n");
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As the other program writes it: in place, as most do.
        const int fd = open((folder / ".hidden").c_str(), O_WRONLY | O_TRUNC);
        const std::string content = "x\nc\nother\n";
        _exit(fd >= 0 && write(fd, content.data(), content.size()) ==
                             static_cast<ssize_t>(content.size())
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "b", 2), FileFailure::None);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "c", 0), FileFailure::None);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_EQ(ReadFile(folder / ".hidden"), "x\nother\na\nb\n");
}

// A list the pass leaves with the same names is not written at all, and one whose names come
// back to what they were is the same bytes again.
TEST(HiddenListMergeTest, AListWhoseNamesDidNotChangeIsLeftByteForByte) {
    TemporaryFolder folder;
    WriteFile(folder / "a", "");
    WriteFile(folder / "b", "");
    const std::string content = "x\r\n\nb\n  y";
    WriteFile(folder / ".hidden", content);
    struct stat before {};
    ASSERT_EQ(stat((folder / ".hidden").c_str(), &before), 0);
    PosixFileSystem fileSystem;

    fileSystem.BeginBatch();
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 0), FileFailure::None);
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "b", 2), FileFailure::None);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    struct stat after {};
    ASSERT_EQ(stat((folder / ".hidden").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(folder / ".hidden"), content);

    // Hidden by one command, shown by the next.
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    EXPECT_EQ(ReadFile(folder / ".hidden"), content + "\na");
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 0), FileFailure::None);
    EXPECT_EQ(ReadFile(folder / ".hidden"), content);
}

}  // namespace
}  // namespace tavorel
