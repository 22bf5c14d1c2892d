/*
 * Checks PosixFileSystem's answers about folders, files, the running program and drives against a
 * real POSIX system. The listing and type tests each build their own TemporaryFolder with real
 * files, links and special nodes, then query it, so no test relies on entries left by another.
 * Listings go through NamesOf and Sorted before they are compared, which keeps directory order out
 * of the results.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

// Takes its argument by value, so the sort works on a copy. The order is by bytes: '.' comes
// before 'A', and 'A' before 'b', which is how the expected lists below must be written.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesOf(const std::vector<ListedFile>& files) {
    std::vector<std::string> names;
    for (const ListedFile& file : files) names.push_back(file.name);
    return names;
}

// A socket bound to a name in the folder, closed again: the entry stays.
void MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because the copy below takes size() + 1 bytes to include the terminating
    // null.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

TEST(ListFolderTest, ListsFilesAndFoldersAndLeavesOutSpecialFiles) {
    TemporaryFolder folder;
    WriteFile(folder / "b.txt", "b");
    WriteFile(folder / "A é.txt", "a");
    WriteFile(folder / ".caché", "h");
    WriteFile(folder / "listed", "l");
    // This list names "listed", yet that file is still expected in the result: the listing does
    // not filter by it.
    WriteFile(folder / ".hidden", "listed\n");
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / ".subcaché").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    MakeSocket(folder / "sock");
    // Relative targets resolve from the folder that holds the link, so this one leads nowhere
    // while "sub" below reaches the real folder.
    ASSERT_EQ(symlink("nowhere", (folder / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("b.txt", (folder / "link to file").c_str()), 0);
    ASSERT_EQ(symlink("sub", (folder / "link to folder").c_str()), 0);
    ASSERT_EQ(symlink("pipe", (folder / "link to pipe").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (folder / "link to device").c_str()), 0);

    const auto contents = PosixFileSystem().ListFolder(folder.path());
    ASSERT_TRUE(contents);
    // Links to files and the folder's own list of hidden names are left out, dot-files kept.
    EXPECT_EQ(Sorted(NamesOf(contents->files)),
              (std::vector<std::string>{".caché", "A é.txt", "b.txt", "listed"}));
    // A link to a folder counts as a folder, under the link's own name; "." and ".." must not
    // appear.
    EXPECT_EQ(Sorted(contents->folders),
              (std::vector<std::string>{".subcaché", "link to folder", "sub"}));
}

TEST(ListFolderTest, EmptyFolder) {
    TemporaryFolder folder;
    const auto contents = PosixFileSystem().ListFolder(folder.path());
    // Empty is a success with two empty lists, unlike the failures in the next test, which give no
    // contents.
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->files.empty());
    EXPECT_TRUE(contents->folders.empty());
}

TEST(ListFolderTest, FailsForWhatCannotBeRead) {
    TemporaryFolder folder;
    WriteFile(folder / "file", "x");
    PosixFileSystem fileSystem;
    EXPECT_FALSE(fileSystem.ListFolder(folder / "missing"));
    EXPECT_FALSE(fileSystem.ListFolder(folder / "file"));
}

TEST(IsFolderTest, FoldersAndLinksToThem) {
    TemporaryFolder folder;
    WriteFile(folder / "file", "x");
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("sub", (folder / "link").c_str()), 0);
    PosixFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.IsFolder(folder.path()));
    EXPECT_TRUE(fileSystem.IsFolder(folder / "sub"));
    EXPECT_TRUE(fileSystem.IsFolder(folder / "link"));
    EXPECT_FALSE(fileSystem.IsFolder(folder / "file"));
    EXPECT_FALSE(fileSystem.IsFolder(folder / "missing"));
}

TEST(IsFileTest, RegularFilesAndLinksToThem) {
    TemporaryFolder folder;
    WriteFile(folder / "file", "x");
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("file", (folder / "link").c_str()), 0);
    // No entry called "missing" is made, so following this link finds nothing.
    ASSERT_EQ(symlink("missing", (folder / "dangling").c_str()), 0);
    MakeSocket(folder / "socket");
    PosixFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.IsFile(folder / "file"));
    EXPECT_TRUE(fileSystem.IsFile(folder / "link"));
    EXPECT_FALSE(fileSystem.IsFile(folder / "sub"));
    EXPECT_FALSE(fileSystem.IsFile(folder / "dangling"));
    EXPECT_FALSE(fileSystem.IsFile(folder / "socket"));
    EXPECT_FALSE(fileSystem.IsFile(folder / "missing"));
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgram) {
    const std::string folder = PosixFileSystem().ProgramFolder();
    char exe[4096] = {};
    // readlink adds no terminating null; the zeroed buffer and the byte held back from its size
    // supply one.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    // Holds only while the test binary has this name and ProgramFolder returns no trailing slash.
    EXPECT_EQ(folder + "/tavorel_platform_tests", exe);
}

TEST(DrivesTest, TheRootComesFirst) {
    const std::vector<Drive> drives = PosixFileSystem().Drives();
    // Stops here when empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().root, "/");
    for (const Drive& drive : drives) {
        // rfind from position 0 can only match at the start, so 0 means the display text begins
        // with the root.
        EXPECT_EQ(drive.display.rfind(drive.root, 0), 0u) << drive.display;
        // A prefix check, so mounts below these folders, such as /sys/fs/cgroup, are ruled out
        // too.
        EXPECT_FALSE(drive.root.starts_with("/proc")) << drive.root;
        EXPECT_FALSE(drive.root.starts_with("/sys")) << drive.root;
    }
}

}  // namespace
}  // namespace tavorel
