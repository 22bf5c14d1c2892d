// The walk over « Avec les sous-dossiers » through the Windows calls: a link to a folder
// elsewhere is shown as left alone and never gone into, and a folder swapped for another after
// its parent was listed is not gone into either (its volume serial and file index are no longer
// those the listing gave).

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/rules/rule_files.h"
#include "forwarding_file_system.h"
#include "watched_tree_walk.h"
#include "win32_file_system.h"
#include "win32_files.h"

namespace tavorel {
namespace {

using testing::CreateTestFile;
using testing::TemporaryFolder;
using testing::Wide;
using testing::WidePathOf;

std::vector<std::string> Walked(const RuleFiles& walked, const std::string& top) {
    std::vector<std::string> out;
    for (const RuleFile& file : walked.files) {
        std::string line = file.path.substr(top.size() + 1);
        std::replace(line.begin(), line.end(), '\\', '/');
        if (file.leftAlone == LeftAlone::LinkToFolder) line += ": link";
        if (file.leftAlone == LeftAlone::Unreadable) line += ": unreadable";
        if (file.leftAlone == LeftAlone::SeenBefore) line += ": seen before";
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// After the top is listed, `sub` is moved away and another folder made under its name: in the
// walk that reaches each folder from the top again (`routed`), or in the system's own, which
// holds the folders of its route.
class SwappingFileSystem : public testing::ForwardingFileSystem {
  public:
    explicit SwappingFileSystem(bool routed) : routed_(routed) {}
    TreeFolder ListTreeFolder(const TreeRoute& route) const override {
        TreeFolder listed = ForwardingFileSystem::ListTreeFolder(route);
        if (route.names.empty()) Swap();
        return listed;
    }
    std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const override {
        if (routed_) return ForwardingFileSystem::WalkTree(top);
        return std::make_unique<testing::WatchedTreeWalk>(
            Real().WalkTree(top), nullptr,
            [this](const std::vector<std::string>& names, TreeFolder&) {
                if (names.empty()) Swap();
            });
    }
    std::wstring sub, aside;
    mutable bool swapped = false;

  private:
    void Swap() const {
        if (swapped) return;
        swapped =
            ::MoveFileW(sub.c_str(), aside.c_str()) && ::CreateDirectoryW(sub.c_str(), nullptr);
    }
    bool routed_;
};

// A link to a folder elsewhere and one back up the tree. Wine shows a link to a folder as the
// folder itself: there the walk still goes through each folder once, by its identity.
TEST(Win32TreeWalk, LinksToFoldersAreLeftAloneAndNoFolderIsWalkedTwice) {
    TemporaryFolder elsewhere;
    TemporaryFolder folder;
    CreateTestFile(elsewhere, L"victim.txt");
    CreateTestFile(folder, L"a.txt");
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"sub").c_str(), nullptr));
    CreateTestFile(folder, L"sub\\b.txt");
    // Relative, as a link on a Linux disk under Wine must be: up to the top from sub.
    const auto up = [](const TemporaryFolder& to) {
        const std::wstring path = Wide(to.path());
        return L"..\\..\\" + path.substr(path.find_last_of(L"\\/") + 1);
    };
    const std::wstring loop = WidePathOf(folder, L"sub\\loop");
    if (!::CreateSymbolicLinkW(loop.c_str(), up(folder).c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "no symbolic link can be made here (error " << ::GetLastError() << ")";
    }
    const DWORD attributes = ::GetFileAttributesW(loop.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "the link made cannot be read";
    const Win32FileSystem fileSystem;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        EXPECT_EQ(Walked(ListRuleFiles(fileSystem, folder.path(), "", RuleScope::Tree, {}),
                         folder.path()),
                  (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/loop: seen before"}));
        GTEST_SKIP() << "the system shows a link to a folder as the folder: the walk went through "
                        "each folder once, but a link out of the tree cannot be told here";
    }
    ASSERT_TRUE(::CreateSymbolicLinkW(WidePathOf(folder, L"sub\\out").c_str(),
                                      up(elsewhere).c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY));
    EXPECT_EQ(
        Walked(ListRuleFiles(fileSystem, folder.path(), "", RuleScope::Tree, {}), folder.path()),
        (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/loop: link", "sub/out: link"}));
}

TEST(Win32TreeWalk, AFolderSwappedAfterItsParentWasListedIsNotGoneInto) {
    for (const bool routed : {true, false}) {
        SCOPED_TRACE(routed ? "reached from the top" : "the system's walk");
        TemporaryFolder elsewhere;
        TemporaryFolder folder;
        CreateTestFile(folder, L"a.txt");
        ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"sub").c_str(), nullptr));
        CreateTestFile(folder, L"sub\\b.txt");
        SwappingFileSystem fileSystem(routed);
        fileSystem.sub = WidePathOf(folder, L"sub");
        fileSystem.aside = WidePathOf(elsewhere, L"moved");
        const RuleFiles walked = ListRuleFiles(fileSystem, folder.path(), "", RuleScope::Tree, {});
        ASSERT_TRUE(fileSystem.swapped);
        EXPECT_EQ(Walked(walked, folder.path()),
                  (std::vector<std::string>{"a.txt", "sub: unreadable"}));
        for (const RuleFile& file : walked.files) {
            if (file.leftAlone == LeftAlone::Unreadable) {
                EXPECT_EQ(file.failure, FileFailure::Replaced);
            }
        }
    }
}

// A chain of folders, a file in each, and a second branch at the top: the walk goes down and
// back up through every level once, and lists each file once.
TEST(Win32TreeWalk, WalksDownAChainAndBackUp) {
    TemporaryFolder folder;
    constexpr int kDepth = 40;
    std::wstring level = L"c";
    std::vector<std::string> expected = {"z/z.txt"};
    std::string name = "c";
    for (int i = 0; i < kDepth; ++i) {
        ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, level).c_str(), nullptr)) << i;
        CreateTestFile(folder, level + L"\\f");
        expected.push_back(name + "/f");
        level += L"\\c";
        name += "/c";
    }
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"z").c_str(), nullptr));
    CreateTestFile(folder, L"z\\z.txt");
    std::sort(expected.begin(), expected.end());
    const Win32FileSystem fileSystem;
    EXPECT_EQ(
        Walked(ListRuleFiles(fileSystem, folder.path(), "", RuleScope::Tree, {}), folder.path()),
        expected);
}

}  // namespace
}  // namespace tavorel
