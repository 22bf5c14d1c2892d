#include "core/commands/dropped_items.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

struct DropCase {
    const char* name;
    std::vector<DroppedItem> items;
    DropKind kind;
    const char* folder;
    const char* fileName;
};

class PlanDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(PlanDropTest, OpensWhatANavigationWouldOpen) {
    const DropCase& c = GetParam();
    const DropPlan plan = PlanDrop(c.items);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.folder, c.folder);
    EXPECT_EQ(plan.fileName, c.fileName);
}

const DroppedItem kFile{true, "/home/anne/r\xC3\xA9sum\xC3\xA9.txt", false};
const DroppedItem kOtherFile{true, "/srv/b.txt", false};
const DroppedItem kFolder{true, "/home/anne/Photos", true};
const DroppedItem kWeb{false, "", false};
const DroppedItem kMissing{true, "/home/anne/nulle", false, true};

INSTANTIATE_TEST_SUITE_P(
    Drops, PlanDropTest,
    ::testing::Values(
        DropCase{"nothing", {}, DropKind::Nothing, "", ""},
        DropCase{"one_file", {kFile}, DropKind::File, "/home/anne", "r\xC3\xA9sum\xC3\xA9.txt"},
        DropCase{"one_folder", {kFolder}, DropKind::Folder, "/home/anne/Photos", ""},
        DropCase{"a_folder_with_a_trailing_slash",
                 {{true, "/home/anne/Photos/", true}},
                 DropKind::Folder,
                 "/home/anne/Photos",
                 ""},
        DropCase{"the_root_folder", {{true, "/", true}}, DropKind::Folder, "/", ""},
        DropCase{"a_file_in_the_root", {{true, "/notes", false}}, DropKind::File, "/", "notes"},
        DropCase{"files_the_first_one", {kOtherFile, kFile}, DropKind::File, "/srv", "b.txt"},
        DropCase{"folders_then_a_file_the_file",
                 {kFolder, kFile},
                 DropKind::File,
                 "/home/anne",
                 "r\xC3\xA9sum\xC3\xA9.txt"},
        DropCase{"folders_alone_the_first_one",
                 {kFolder, {true, "/srv", true}},
                 DropKind::Folder,
                 "/home/anne/Photos",
                 ""},
        DropCase{"a_web_address", {kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_file_beside_a_web_address", {kFile, kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_missing_file_named", {kMissing}, DropKind::Missing, "/home/anne/nulle", ""},
        DropCase{"a_missing_file_beside_others",
                 {kFolder, kFile, kMissing},
                 DropKind::Missing,
                 "/home/anne/nulle",
                 ""},
        DropCase{
            "a_web_address_before_a_missing_file", {kMissing, kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_Windows_file",
                 {{true, "C:\\Docs\\a.txt", false}},
                 DropKind::File,
                 "C:\\Docs",
                 "a.txt"},
        DropCase{"a_file_at_a_Windows_drive_s_root",
                 {{true, "C:\\a.txt", false}},
                 DropKind::File,
                 "C:\\",
                 "a.txt"},
        DropCase{"a_Windows_drive", {{true, "D:", true}}, DropKind::Folder, "D:\\", ""},
        DropCase{"a_Windows_share_s_file",
                 {{true, "\\\\server\\share\\a.txt", false}},
                 DropKind::File,
                 "\\\\server\\share",
                 "a.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
