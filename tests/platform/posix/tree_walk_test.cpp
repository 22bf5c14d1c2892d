// The walk over « Avec les sous-dossiers » on real trees that others could have laid out to lead
// it astray: links to folders outside and round to the tree itself, a second name of a file, a
// file system mounted in the tree, the tree bind-mounted inside itself, a folder the user may
// not read, and folders swapped for links or other folders between their parent's listing and
// the walk's going into them. The walk lists each file of the tree once and nothing outside it,
// and says what it left alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/rule_files.h"
#include "core/rules/rule_preview.h"
#include "descriptor.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"
#include "watched_tree_walk.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

// What the walk gave, as "path" for a file and "path: why" for what it left alone, the paths
// below the tree's top.
std::vector<std::string> Walked(const RuleFiles& walked, const std::string& top) {
    static const char* const kWhy[] = {"",           "link",     "other disk", "seen before",
                                       "unreadable", "same file"};
    std::vector<std::string> out;
    for (const RuleFile& file : walked.files) {
        std::string line = file.path.substr(top.size() + 1);
        if (file.leftAlone != LeftAlone::No) {
            line += std::string(": ") + kWhy[static_cast<int>(file.leftAlone)];
        }
        out.push_back(line);
    }
    return out;
}

// A walk that met folders swapped under it gave `expected`, in any order, and told each folder
// it left unreadable as replaced rather than as any other failure.
void ExpectWalkedPastSwaps(const RuleFiles& walked, const std::string& top,
                           const std::vector<std::string>& expected) {
    std::vector<std::string> lines = Walked(walked, top);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, expected);
    for (const RuleFile& file : walked.files) {
        if (file.leftAlone == LeftAlone::Unreadable) {
            EXPECT_EQ(file.failure, FileFailure::Replaced);
        }
    }
}

// The system's file system, with a hook once a folder of the tree is listed: what another user
// of the tree does between that listing and the walk's next step.
class HookedFileSystem : public PosixFileSystem {
  public:
    std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const override {
        return std::make_unique<testing::WatchedTreeWalk>(
            PosixFileSystem::WalkTree(top), nullptr,
            [this](const std::vector<std::string>& names, TreeFolder& listed) {
                if (afterListing) afterListing(names);
                if (reorder) reorder(names, listed);
            });
    }
    std::function<void(const std::vector<std::string>&)> afterListing;
    std::function<void(const std::vector<std::string>&, TreeFolder&)> reorder;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

// Public, so that the cases' tables can lay out their trees through it.
class TreeWalkTest : public ::testing::Test {
  public:
    // Mounts made here vanish with the test program, even one that stops half-way.
    static void SetUpTestSuite() {
        mayMount_ = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                    mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    void SetUp() override {
        ASSERT_EQ(mkdir(top_.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top_ + "/sub").c_str(), 0755), 0);
        WriteFile(top_ + "/a.txt", "a");
        WriteFile(top_ + "/sub/b.txt", "b");
        ASSERT_EQ(mkdir((outside_ / "O").c_str(), 0755), 0);
        WriteFile(outside_ / "O/victim.txt", "victim");
    }
    void TearDown() override {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
            EXPECT_EQ(umount2(it->c_str(), MNT_DETACH), 0) << *it;
        }
    }

    [[nodiscard]] RuleFiles Walk(const FileSystem& fileSystem) const {
        return ListRuleFiles(fileSystem, top_, "", RuleScope::Tree, {});
    }
    [[nodiscard]] std::vector<std::string> WalkLines() const {
        return Walked(Walk(PosixFileSystem()), top_);
    }
    void Link(const std::string& target, const std::string& at) {
        ASSERT_EQ(symlink(target.c_str(), (top_ + "/" + at).c_str()), 0) << at;
    }
    void Mount(const char* source, const std::string& at, const char* type, unsigned long flags) {
        const std::string point = top_ + "/" + at;
        ASSERT_EQ(mkdir(point.c_str(), 0755), 0);
        ASSERT_EQ(mount(source, point.c_str(), type, flags, nullptr), 0) << point;
        mounts_.push_back(point);
    }

    static inline bool mayMount_ = false;
    TemporaryFolder folder_;
    TemporaryFolder outside_;
    std::string top_ = folder_ / "F";
    std::vector<std::string> mounts_;
};

TEST_F(TreeWalkTest, StaysInTheTreeWhateverItsLinksAndNames) {
    const struct {
        const char* name;
        std::function<void(TreeWalkTest&)> make;
        std::vector<std::string> walked;
    } cases[] = {
        {"a_plain_tree", [](TreeWalkTest&) {}, {"a.txt", "sub/b.txt"}},
        {"a_link_to_a_folder_outside",
         [](TreeWalkTest& t) { t.Link(t.outside_ / "O", "sub/out"); },
         {"a.txt", "sub/b.txt", "sub/out: link"}},
        {"a_link_loop",
         [](TreeWalkTest& t) { t.Link("..", "sub/loop"); },
         {"a.txt", "sub/b.txt", "sub/loop: link"}},
        {"a_link_to_the_top_itself",
         [](TreeWalkTest& t) { t.Link(t.top_, "sub/top"); },
         {"a.txt", "sub/b.txt", "sub/top: link"}},
        {"a_second_name_of_a_file",
         [](TreeWalkTest& t) {
             ASSERT_EQ(link((t.top_ + "/a.txt").c_str(), (t.top_ + "/sub/c.txt").c_str()), 0);
         },
         {"a.txt", "sub/b.txt", "sub/c.txt: same file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        mounts_.clear();
        ASSERT_TRUE(testing::Run("/bin/rm", {"-rf", top_, outside_ / "O"}));
        SetUp();
        c.make(*this);
        std::vector<std::string> walked = WalkLines();
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(walked, c.walked);
    }
}

TEST_F(TreeWalkTest, LeavesMountedFileSystemsAlone) {
    if (!mayMount_) GTEST_SKIP() << "mounting needs root and a mount namespace of the test's own";
    const struct {
        const char* name;
        std::function<void(TreeWalkTest&)> make;
        std::vector<std::string> walked;
    } cases[] = {
        {"another_file_system_mounted_in_the_tree",
         [](TreeWalkTest& t) {
             t.Mount("tmpfs", "sub/mnt", "tmpfs", 0);
             WriteFile(t.top_ + "/sub/mnt/elsewhere.txt", "x");
         },
         {"a.txt", "sub/b.txt", "sub/mnt: other disk"}},
        {"the_tree_bind_mounted_inside_itself",
         [](TreeWalkTest& t) { t.Mount(t.top_.c_str(), "sub/again", nullptr, MS_BIND); },
         {"a.txt", "sub/again: other disk", "sub/b.txt"}},
        {"a_folder_outside_bind_mounted_in_the_tree",
         [](TreeWalkTest& t) { t.Mount((t.outside_ / "O").c_str(), "sub/o", nullptr, MS_BIND); },
         {"a.txt", "sub/b.txt", "sub/o: other disk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        mounts_.clear();
        ASSERT_TRUE(testing::Run("/bin/rm", {"-rf", "--one-file-system", top_, outside_ / "O"}));
        SetUp();
        c.make(*this);
        std::vector<std::string> walked = WalkLines();
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(walked, c.walked);
    }
}

// A folder swapped, after its parent was listed, for a link to a folder outside or for another
// folder of the tree: neither is gone into, each is told as unreadable, and the victim outside
// is never listed. A folder moved outside once listed, a link to it put in its place, goes on
// being walked from where the walk holds it: its files are those it held in the tree, under the
// tree's names, and nothing that lay outside is listed.
TEST_F(TreeWalkTest, AFolderSwappedAfterItsParentWasListedIsNotGoneInto) {
    const auto swapFor = [this](const std::string& folder, const std::function<void()>& put) {
        return [this, folder, put](const std::vector<std::string>& names) {
            if (Joined(names) != folder) return;
            ASSERT_EQ(rename((top_ + "/sub").c_str(), (outside_ / "moved").c_str()), 0);
            put();
        };
    };
    ASSERT_EQ(mkdir((top_ + "/sub/deep").c_str(), 0755), 0);
    WriteFile(top_ + "/sub/deep/d.txt", "d");
    const struct {
        const char* name;
        std::string listedBefore;   // the folder whose listing the swap follows
        std::function<void()> put;  // what is put where sub was
        std::vector<std::string> walked;
    } cases[] = {
        {"a_link_to_a_folder_outside",
         "",
         [this] { ASSERT_EQ(symlink((outside_ / "O").c_str(), (top_ + "/sub").c_str()), 0); },
         {"a.txt", "sub: unreadable"}},
        {"another_folder",
         "",
         [this] { ASSERT_EQ(mkdir((top_ + "/sub").c_str(), 0755), 0); },
         {"a.txt", "sub: unreadable"}},
        {"a_folder_listed_then_moved_outside_behind_a_link_to_it",
         "sub",
         [this] { ASSERT_EQ(symlink((outside_ / "moved").c_str(), (top_ + "/sub").c_str()), 0); },
         {"a.txt", "sub/b.txt", "sub/deep/d.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing::Run("/bin/rm", {"-rf", top_ + "/sub", outside_ / "moved"}));
        ASSERT_EQ(mkdir((top_ + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top_ + "/sub/deep").c_str(), 0755), 0);
        WriteFile(top_ + "/sub/b.txt", "b");
        WriteFile(top_ + "/sub/deep/d.txt", "d");
        HookedFileSystem fileSystem;
        fileSystem.afterListing = swapFor(c.listedBefore, c.put);
        const RuleFiles walked = Walk(fileSystem);
        ExpectWalkedPastSwaps(walked, top_, c.walked);
    }
}

// The path of `levels` nested folders named "c" below `top`.
std::string Chain(const std::string& top, std::size_t levels) {
    std::string path = top;
    for (std::size_t i = 0; i < levels; ++i) path += "/c";
    return path;
}

// The highest descriptor the process holds.
int HighestDescriptor() {
    int highest = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

// A chain of folders far deeper than the descriptors the process may hold: the walk goes down
// each level from the one above and back up through each, lists the file of every level once
// and in order, and holds no descriptor once done.
TEST_F(TreeWalkTest, WalksAChainDeeperThanTheDescriptorsAProcessMayHold) {
    constexpr std::size_t kDepth = 2000;
    {
        Descriptor level(open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (std::size_t i = 0; i < kDepth; ++i) {
            ASSERT_EQ(mkdirat(level.get(), "c", 0755), 0) << i;
            Descriptor(openat(level.get(), "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
            level.reset(openat(level.get(), "c", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            ASSERT_TRUE(level.valid()) << i;
        }
    }
    const int highest = HighestDescriptor();
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    struct rlimit few = before;
    few.rlim_cur = static_cast<rlim_t>(highest) + 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const RuleFiles walked = Walk(PosixFileSystem());
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(HighestDescriptor(), highest);

    std::vector<std::string> expected = {"a.txt", "sub/b.txt"};
    std::string level;
    for (std::size_t i = 0; i < kDepth; ++i, level += "c/") expected.push_back(level + "f");
    std::vector<std::string> lines = Walked(walked, top_);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// Deep in a chain, a folder that the walk closed on its way down is moved outside; a folder
// above it has another subfolder still to walk. On the way back up, that folder is reached
// again from the top, by its names, while it is still the folder listed; once it is not (moved
// too, another folder made in its place), what it held is left alone as replaced.
TEST_F(TreeWalkTest, AFolderClosedOnTheWayDownIsFoundAgainOnTheWayUpOnlyWhileItIsTheSame) {
    constexpr std::size_t kDepth = 40;
    constexpr std::size_t kFork = 5;  // the level with a second subfolder, walked last
    const std::string fork = Chain(top_, kFork);
    const std::string forkLine = fork.substr(top_.size() + 1);
    const std::string bottomLine = Chain(top_, kDepth).substr(top_.size() + 1) + "/bottom.txt";
    const struct {
        const char* name;
        std::function<void()> move;  // once the bottom is listed
        std::vector<std::string> walked;
    } cases[] = {
        {"nothing_moved", [] {}, {forkLine + "/also/also.txt", bottomLine}},
        {"the_folder_below_the_fork_moved_outside",
         [&] { ASSERT_EQ(rename((fork + "/c").c_str(), (outside_ / "below").c_str()), 0); },
         {forkLine + "/also/also.txt", bottomLine}},
        {"the_fork_itself_moved_and_another_made_in_its_place",
         [&] {
             ASSERT_EQ(rename((fork + "/c").c_str(), (outside_ / "below").c_str()), 0);
             ASSERT_EQ(rename(fork.c_str(), (outside_ / "fork").c_str()), 0);
             ASSERT_EQ(mkdir(fork.c_str(), 0755), 0);
         },
         {forkLine + "/also: unreadable", bottomLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing::Run("/bin/rm", {"-rf", top_, outside_ / "below", outside_ / "fork"}));
        ASSERT_EQ(mkdir(top_.c_str(), 0755), 0);
        ASSERT_TRUE(testing::Run("/bin/mkdir", {"-p", Chain(top_, kDepth), fork + "/also"}));
        WriteFile(Chain(top_, kDepth) + "/bottom.txt", "bottom");
        WriteFile(fork + "/also/also.txt", "also");
        HookedFileSystem fileSystem;
        fileSystem.reorder = [&](const std::vector<std::string>& names, TreeFolder& listed) {
            if (names.size() != kFork) return;
            std::sort(listed.folders.begin(), listed.folders.end(),
                      [](const ListedFolder& a, const ListedFolder& b) { return a.name < b.name; });
            std::reverse(listed.folders.begin(), listed.folders.end());  // "c" before "also"
        };
        fileSystem.afterListing = [&](const std::vector<std::string>& names) {
            if (names.size() == kDepth) c.move();
        };
        const RuleFiles walked = Walk(fileSystem);
        ExpectWalkedPastSwaps(walked, top_, c.walked);
    }
}

// A folder swapped for a link to a folder outside after the walk listed it, before its files
// are read for the preview: what lies behind the link under a listed file's name is not read
// as that file, which the preview gives as replaced.
TEST_F(TreeWalkTest, AFileReadThroughAFolderSwappedSinceTheWalkIsNotTakenForTheListedOne) {
    WriteFile(outside_ / "O/b.txt", "outside");
    const RuleFiles walked = Walk(PosixFileSystem());
    ASSERT_EQ(rename((top_ + "/sub").c_str(), (outside_ / "moved").c_str()), 0);
    ASSERT_EQ(symlink((outside_ / "O").c_str(), (top_ + "/sub").c_str()), 0);
    PosixFileSystem fileSystem;
    const std::vector<PreviewInput> read = ReadRuleInputs(fileSystem, walked.files, {});
    ASSERT_EQ(read.size(), walked.files.size());
    for (const PreviewInput& input : read) {
        SCOPED_TRACE(input.path);
        const bool swapped = input.path == top_ + "/sub/b.txt";
        EXPECT_EQ(input.now.failure, swapped ? FileFailure::Replaced : FileFailure::None);
    }
}

// Root reads every folder: the walk runs in a child process dropped to nobody, over a tree it
// may read but for one folder.
TEST_F(TreeWalkTest, AnUnreadableFolderIsLeftAloneWithTheSystemsReason) {
    if (geteuid() != 0) GTEST_SKIP() << "dropping to another user needs root";
    ASSERT_EQ(mkdir((top_ + "/closed").c_str(), 0700), 0);
    WriteFile(top_ + "/closed/hidden.txt", "x");
    ASSERT_EQ(chmod(folder_.path().c_str(), 0755), 0);
    const testing::RunAsNobodyResult child = testing::RunAsNobody([&] {
        std::string lines;
        const RuleFiles walked = Walk(PosixFileSystem());
        for (const std::string& line : Walked(walked, top_)) lines += line + "\n";
        for (const RuleFile& file : walked.files) {
            if (file.failure == FileFailure::AccessDenied) lines += "access denied\n";
        }
        return lines;
    });
    ASSERT_TRUE(child.Completed()) << child.status;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = child.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(child.output.substr(start, end - start));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"a.txt", "access denied", "closed: unreadable",
                                               "sub/b.txt"}));
}

}  // namespace
}  // namespace tavorel
