#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

// Whoever may write a folder can put a pipe or a device under the name of its list of hidden
// names, or a link to one. Opening either acts on it (a writer waiting on the pipe goes on, a
// device does what its opening does), so reading or writing a file's attributes in that folder
// must never open it: the list is then as unreadable, and the node is left as it was.
enum class Node { Pipe, CharacterDevice };
enum class Way { Itself, Link, LinkToLink };

struct NodeCase {
    const char* what;
    Node node;
    Way way;
};

void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.what; }

// The openings of one file, seen by the kernel, whoever opens it and however.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1 : inotify_add_watch(fd_, path.c_str(), IN_OPEN)) {}
    ~OpenWatch() {
        if (fd_ >= 0) close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    [[nodiscard]] bool watching() const { return watch_ >= 0; }
    // Whether the file was opened since the last call.
    [[nodiscard]] bool Opened() const {
        bool opened = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) return opened;
            opened = true;
        }
    }

  private:
    int fd_;
    int watch_;
};

class HiddenListNodeTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(HiddenListNodeTest, IsNeverOpened) {
    const NodeCase& c = GetParam();
    TemporaryFolder folder;
    const std::string node = c.way == Way::Itself ? folder / ".hidden" : folder / "node";
    if (c.node == Node::Pipe) {
        ASSERT_EQ(mkfifo(node.c_str(), 0666), 0) << std::strerror(errno);
    } else if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        // The null device's numbers: opening it does nothing, should the fault come back.
        GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    }
    if (c.way == Way::Link) {
        ASSERT_EQ(symlink("node", (folder / ".hidden").c_str()), 0);
    }
    if (c.way == Way::LinkToLink) {
        ASSERT_EQ(symlink("node", (folder / "link").c_str()), 0);
        ASSERT_EQ(symlink("link", (folder / ".hidden").c_str()), 0);
    }
    WriteFile(folder / "a", "x");

    OpenWatch watch(node);
    ASSERT_TRUE(watch.watching()) << std::strerror(errno);
    // The watch sees an opening of the node through the list's name.
    const int opened = open((folder / ".hidden").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        GTEST_SKIP() << "the node cannot be opened here: " << std::strerror(errno);
    }
    close(opened);
    ASSERT_TRUE(watch.Opened());

    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "a").value, 0u);
    EXPECT_EQ(fileSystem.ReadState(folder / "a").attributes.value, 0u);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::AccessDenied);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 0), FileFailure::None);
    fileSystem.BeginBatch();
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "a").value, 0u);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::AccessDenied);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_FALSE(watch.Opened());

    struct stat info {};
    ASSERT_EQ(lstat(node.c_str(), &info), 0);
    EXPECT_EQ(c.node == Node::Pipe ? S_ISFIFO(info.st_mode) : S_ISCHR(info.st_mode), true);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, HiddenListNodeTest,
    ::testing::Values(NodeCase{"Pipe", Node::Pipe, Way::Itself},
                      NodeCase{"LinkToPipe", Node::Pipe, Way::Link},
                      NodeCase{"LinkToLinkToPipe", Node::Pipe, Way::LinkToLink},
                      NodeCase{"CharacterDevice", Node::CharacterDevice, Way::Itself},
                      NodeCase{"LinkToCharacterDevice", Node::CharacterDevice, Way::Link}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return info.param.what; });

}  // namespace
}  // namespace tavorel
