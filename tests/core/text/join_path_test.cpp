#include "core/text/join_path.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
    EXPECT_EQ(JoinPath("/home/anne", "notes.txt"), "/home/anne/notes.txt");
    EXPECT_EQ(JoinPath("/", "notes.txt"), "/notes.txt");
    EXPECT_EQ(JoinPath("C:\\", "notes.txt"), "C:\\notes.txt");
    EXPECT_EQ(JoinPath("C:\\Docs", "notes.txt"), "C:\\Docs/notes.txt");
    EXPECT_EQ(JoinPath("/home/anne/", "r\xC3\xA9sum\xC3\xA9.txt"),
              "/home/anne/r\xC3\xA9sum\xC3\xA9.txt");
}

}  // namespace
}  // namespace tavorel

namespace tavorel {
namespace {

struct CommonFolderCase {
    const char* name;
    std::vector<std::string> paths;
    const char* folder;
    bool withSubfolders;
};
void PrintTo(const CommonFolderCase& c, std::ostream* os) { *os << c.name; }

class CommonFolderTest : public ::testing::TestWithParam<CommonFolderCase> {};

TEST_P(CommonFolderTest, IsTheDeepestFolderThatHoldsThemAll) {
    const CommonFolderCase& c = GetParam();
    const CommonFolder common = CommonFolderOf(c.paths);
    EXPECT_EQ(common.folder, c.folder);
    EXPECT_EQ(common.withSubfolders, c.withSubfolders);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommonFolderTest,
    ::testing::Values(
        CommonFolderCase{"none", {}, "", false},
        CommonFolderCase{"one_file", {"/home/ana/a.txt"}, "/home/ana", false},
        CommonFolderCase{"one_folder", {"/home/ana/a.txt", "/home/ana/b.txt"}, "/home/ana", false},
        CommonFolderCase{
            "a_subfolder_after", {"/home/ana/a.txt", "/home/ana/photos/b.jpg"}, "/home/ana", true},
        CommonFolderCase{
            "a_subfolder_first", {"/home/ana/photos/b.jpg", "/home/ana/a.txt"}, "/home/ana", true},
        CommonFolderCase{"two_subfolders",
                         {"/home/ana/photos/a.jpg", "/home/ana/films/b.mp4"},
                         "/home/ana",
                         true},
        // Whole names: "/home/an" does not hold "/home/ana".
        CommonFolderCase{
            "names_sharing_their_start", {"/home/an/a.txt", "/home/ana/b.txt"}, "/home", true},
        CommonFolderCase{"the_root", {"/a.txt", "/b.txt"}, "/", false},
        CommonFolderCase{"under_the_root", {"/a.txt", "/tmp/b.txt"}, "/", true},
        CommonFolderCase{"a_drive", {"C:\\Docs/a.txt", "C:\\Docs/b.txt"}, "C:\\Docs", false},
        CommonFolderCase{"a_drive_root", {"C:\\a.txt", "C:\\Docs/b.txt"}, "C:\\", true},
        CommonFolderCase{"two_drives", {"C:\\a.txt", "D:\\b.txt"}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
