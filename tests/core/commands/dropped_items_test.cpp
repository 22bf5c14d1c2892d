/*
 * Checks what PlanDrop makes of a list of dropped items: what to open, in which folder and under
 * which file name. Items are built by hand with the entry kind already filled in, so the paths
 * they name need not exist. Each row of the table goes through one test body that compares the
 * three members of the plan, and the rows with several items fix which of them decides.
 */
#include "core/commands/dropped_items.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

struct DropCase {
    const char* name;
    std::vector<DroppedItem> items;
    DropKind kind;
    // For a refused drop this is the full path of the item at fault, as it was named, and the file
    // name stays empty.
    const char* folder;
    const char* fileName;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class PlanDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(PlanDropTest, OpensWhatANavigationWouldOpen) {
    const DropCase& c = GetParam();
    const DropPlan plan = PlanDrop(c.items);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.folder, c.folder);
    EXPECT_EQ(plan.fileName, c.fileName);
}

// Gives the same text as the path named and the path cleaned. An item whose two texts differ has
// to be written out member by member, as kFileAsFolder is. A linked path that is not empty is
// where the entry really lies, and the plan must use it in place of the other two.
DroppedItem Item(const char* path, EntryKind kind, const char* linked = "") {
    return {true, path, path, {kind, FileFailure::None, linked}};
}

const DroppedItem kFile = Item("/home/anne/r\xC3\xA9sum\xC3\xA9.txt", EntryKind::File);
const DroppedItem kOtherFile = Item("/srv/b.txt", EntryKind::File);
const DroppedItem kFolder = Item("/home/anne/Photos", EntryKind::Folder);
// The leading false marks an item that is no local path, so the rest is left empty.
const DroppedItem kWeb{false, "", "", {}};
const DroppedItem kMissing = Item("/home/anne/nulle", EntryKind::Missing);
const DroppedItem kPipe = Item("/home/anne/tube", EntryKind::Special);
// Named with a slash after it, cleaned of it for the lists.
const DroppedItem kFileAsFolder{
    true, "/home/anne/notes.txt/", "/home/anne/notes.txt", {EntryKind::NotAFolder, {}, {}}};
// A lone 0xE9 is not valid UTF-8; the plan must hand the same byte back.
const DroppedItem kNotText = Item("/home/anne/caf\xE9.txt", EntryKind::File);

INSTANTIATE_TEST_SUITE_P(
    Drops, PlanDropTest,
    ::testing::Values(
        DropCase{"nothing", {}, DropKind::Nothing, "", ""},
        DropCase{"one_file", {kFile}, DropKind::File, "/home/anne", "r\xC3\xA9sum\xC3\xA9.txt"},
        DropCase{"one_folder", {kFolder}, DropKind::Folder, "/home/anne/Photos", ""},
        DropCase{"a_folder_with_a_trailing_slash",
                 {Item("/home/anne/Photos/", EntryKind::Folder)},
                 DropKind::Folder,
                 "/home/anne/Photos",
                 ""},
        DropCase{"the_root_folder", {Item("/", EntryKind::Folder)}, DropKind::Folder, "/", ""},
        DropCase{
            "a_file_in_the_root", {Item("/notes", EntryKind::File)}, DropKind::File, "/", "notes"},
        DropCase{"files_the_first_one", {kOtherFile, kFile}, DropKind::File, "/srv", "b.txt"},
        DropCase{"folders_then_a_file_the_file",
                 {kFolder, kFile},
                 DropKind::File,
                 "/home/anne",
                 "r\xC3\xA9sum\xC3\xA9.txt"},
        DropCase{"folders_alone_the_first_one",
                 {kFolder, Item("/srv", EntryKind::Folder)},
                 DropKind::Folder,
                 "/home/anne/Photos",
                 ""},
        DropCase{"a_web_address", {kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_file_beside_a_web_address", {kFile, kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_missing_file_named", {kMissing}, DropKind::Refused, "/home/anne/nulle", ""},
        DropCase{"a_missing_file_beside_others",
                 {kFolder, kFile, kMissing},
                 DropKind::Refused,
                 "/home/anne/nulle",
                 ""},
        DropCase{
            "a_web_address_before_a_missing_file", {kMissing, kWeb}, DropKind::NotLocal, "", ""},
        DropCase{"a_pipe_opens_nothing_else", {kPipe}, DropKind::Refused, "/home/anne/tube", ""},
        DropCase{"a_pipe_beside_a_file_refused_first",
                 {kFile, kPipe},
                 DropKind::Refused,
                 "/home/anne/tube",
                 ""},
        DropCase{"a_file_named_as_a_folder_as_named",
                 {kFileAsFolder},
                 DropKind::Refused,
                 "/home/anne/notes.txt/",
                 ""},
        DropCase{
            "a_name_that_is_not_UTF_8", {kNotText}, DropKind::File, "/home/anne", "caf\xE9.txt"},
        DropCase{"a_link_shows_the_file_it_leads_to",
                 {Item("/home/anne/Bureau/lien", EntryKind::File, "/srv/docs/vrai.txt")},
                 DropKind::File,
                 "/srv/docs",
                 "vrai.txt"},
        DropCase{"a_folder_where_the_system_leads",
                 {{true, "/home/anne/lien/..", "/home/anne", {EntryKind::Folder, {}, "/srv"}}},
                 DropKind::Folder,
                 "/srv",
                 ""},
        DropCase{"a_Windows_file",
                 {Item("C:\\Docs\\a.txt", EntryKind::File)},
                 DropKind::File,
                 "C:\\Docs",
                 "a.txt"},
        DropCase{"a_file_at_a_Windows_drive_s_root",
                 {Item("C:\\a.txt", EntryKind::File)},
                 DropKind::File,
                 "C:\\",
                 "a.txt"},
        DropCase{"a_Windows_drive", {Item("D:", EntryKind::Folder)}, DropKind::Folder, "D:\\", ""},
        DropCase{"a_Windows_share_s_file",
                 {Item("\\\\server\\share\\a.txt", EntryKind::File)},
                 DropKind::File,
                 "\\\\server\\share",
                 "a.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
