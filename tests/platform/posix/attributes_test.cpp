/*
 * Runs PosixFileSystem against real files in temporary folders and checks how an attribute value
 * maps to disk: bit 1 (read-only) to the write permissions, bit 2 (hidden) to a leading dot in the
 * name or to a line in the folder's .hidden list. Tables of cases drive the parameterised tests,
 * which set a mode and a list, call the file system, then compare the mode, the list and the value
 * read back. Separate tests cover a list that is a link or a pipe, what a rewrite leaves behind,
 * and refused values. The last ones cover passes between BeginBatch and EndBatch, where hidden
 * changes are held back until the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::Exists;
using testing::ModeOf;
using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// One write, with the state before it and the state expected after it. The text in what becomes
// the end of the test's name, so it must be unique in its table and hold only letters and digits.
struct AttributeCase {
    const char* what;
    mode_t modeBefore;
    const char* hiddenBefore;  // content of .hidden, nullptr for none
    // Bit 1 is read-only and bit 2 is hidden, so 3 asks for both and 0 clears both.
    std::uint32_t value;
    mode_t modeAfter;
    const char* hiddenAfter;  // nullptr: no .hidden
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// type. Without it a failure would print the raw bytes of the structure.
void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.what; }

class WriteAttributesTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(WriteAttributesTest, SetsPermissionsAndHiddenList) {
    const AttributeCase& c = GetParam();
    TemporaryFolder folder;
    // The blank and the accented letter check that a name is matched in the list as a whole line,
    // with its multi-byte characters intact.
    const std::string path = folder / "fichier é.txt";
    WriteFile(path, "contenu");
    // The mode is set after the content is written: the umask could alter a mode given at
    // creation, and a mode such as 0444 would keep an ordinary user from opening the file to
    // write.
    ASSERT_EQ(chmod(path.c_str(), c.modeBefore), 0);
    if (c.hiddenBefore != nullptr) WriteFile(folder / ".hidden", c.hiddenBefore);

    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.WriteAttributes(path, c.value), FileFailure::None);
    EXPECT_EQ(ModeOf(path), c.modeAfter);
    if (c.hiddenAfter == nullptr) {
        EXPECT_FALSE(Exists(folder / ".hidden"));
    } else {
        EXPECT_EQ(ReadFile(folder / ".hidden"), c.hiddenAfter);
    }
    // The value must survive the round trip: what was written is what a reading through the same
    // object gives back.
    const AttributesReading reading = fileSystem.ReadAttributes(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(ReadFile(path), "contenu");
}

// Read-only clears all three write bits and leaves the rest: 04751 becomes 04551, with the
// set-user-ID bit kept. Clearing read-only gives back the owner's bit alone, so 0444 becomes 0644
// and not 0666. Showing a file removes each line equal to its name, duplicates included, while the
// same name followed by a blank stays. If the removed line was the last and had no line feed, the
// one before it goes too: "a\nfichier é.txt" becomes "a".
INSTANTIATE_TEST_SUITE_P(
    ModesAndAttributes, WriteAttributesTest,
    ::testing::Values(
        AttributeCase{"NothingToDo", 0644, nullptr, 0, 0644, nullptr},
        AttributeCase{"ReadOnlyRemovesEveryWriteBit", 0666, nullptr, 1, 0444, nullptr},
        AttributeCase{"ReadOnlyKeepsOtherBits", 04751, nullptr, 1, 04551, nullptr},
        AttributeCase{"WritableGivesTheOwnerWriteOnly", 0444, nullptr, 0, 0644, nullptr},
        AttributeCase{"HiddenCreatesTheList", 0644, nullptr, 2, 0644, "fichier é.txt\n"},
        AttributeCase{"HiddenAndReadOnly", 0644, nullptr, 3, 0444, "fichier é.txt\n"},
        // A last line without a line feed keeps it so: showing the file again gives the list
        // back byte for byte.
        AttributeCase{"HiddenAppendsKeepingOtherLines", 0644, "a\n b \r\n\nz", 2, 0644,
                      "a\n b \r\n\nz\nfichier é.txt"},
        AttributeCase{"ShownRemovesOnlyItsLines", 0644,
                      "a\nfichier é.txt\nfichier é.txt \nfichier*\nfichier é.txt\nb", 0, 0644,
                      "a\nfichier é.txt \nfichier*\nb"},
        AttributeCase{"ShownLastLineWithoutLineFeed", 0444, "a\nfichier é.txt", 1, 0444, "a"},
        AttributeCase{"AlreadyListedLeavesTheListAlone", 0644, "x\r\nfichier é.txt\n\n", 2, 0644,
                      "x\r\nfichier é.txt\n\n"},
        // A pattern or a near name does not hide the file; listing it adds the exact name.
        AttributeCase{"NearNamesDoNotCount", 0644, "fichier*\n FICHIER é.txt\n", 2, 0644,
                      "fichier*\n FICHIER é.txt\nfichier é.txt\n"}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return info.param.what; });

struct ReadCase {
    const char* what;
    const char* name;
    mode_t mode;
    const char* hidden;
    std::uint32_t value;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class ReadAttributesTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadAttributesTest, ReadsPermissionsDotsAndHiddenList) {
    const ReadCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / c.name;
    WriteFile(path, "x");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.hidden != nullptr) WriteFile(folder / ".hidden", c.hidden);
    PosixFileSystem fileSystem;
    const AttributesReading reading = fileSystem.ReadAttributes(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.value, c.value);
    // The times and the attributes read at once say the same, and so does a folder-wide pass,
    // which reads the folder's list once.
    const auto readState = [&] {
        // ReadState gives times and attributes in one call, and both must agree with the separate
        // readings.
        const FileState state = fileSystem.ReadState(path);
        EXPECT_TRUE(state.ok());
        EXPECT_EQ(state.attributes.value, c.value);
        EXPECT_EQ(UnixSeconds(state.times.times.lastWrite),
                  UnixSeconds(fileSystem.ReadTimes(path).times.lastWrite));
    };
    readState();
    // The same readings are repeated inside a pass, where the list may be held in memory, so both
    // ways must give the same value. EndBatch must then succeed with nothing to write.
    fileSystem.BeginBatch();
    EXPECT_EQ(fileSystem.ReadAttributes(path).value, c.value);
    readState();
    EXPECT_TRUE(fileSystem.EndBatch().ok());
}

// Both halves carry their own failure, so a caller that looks at only one of them still learns
// that the file is missing.
TEST(ReadStateTest, AMissingFileFailsBothReadings) {
    TemporaryFolder folder;
    const FileState state = PosixFileSystem().ReadState(folder / "absent");
    EXPECT_EQ(state.times.failure, FileFailure::NotFound);
    EXPECT_EQ(state.attributes.failure, FileFailure::NotFound);
}

// Only the owner's write bit decides read-only: 0464 reads as 1 although the group may write, and
// 0600 reads as 0. List lines are compared byte for byte, so "a ", " a" and "a\r" do not hide "a",
// while a dot name counts as hidden with no list at all.
INSTANTIATE_TEST_SUITE_P(
    FileModes, ReadAttributesTest,
    ::testing::Values(ReadCase{"Plain", "a", 0644, nullptr, 0},
                      ReadCase{"OwnerCannotWrite", "a", 0464, nullptr, 1},
                      ReadCase{"OnlyOwnerCanWrite", "a", 0600, nullptr, 0},
                      ReadCase{"DotName", ".a", 0644, nullptr, 2},
                      ReadCase{"DotNameReadOnly", ".a", 0444, nullptr, 3},
                      ReadCase{"Listed", "a b", 0644, "x\na b\ny", 2},
                      ReadCase{"ListedWithBlankIsNotThisName", "a", 0644, "a \n a\n", 0},
                      ReadCase{"ListedWithCarriageReturnIsNotThisName", "a", 0644, "a\r\n", 0},
                      ReadCase{"UnicodeName", "日本語 ß", 0444, "日本語 ß\n", 3}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.what; });

struct DotCase {
    const char* what;
    std::uint32_t value;
    FileFailure result;
    mode_t modeAfter;
};

void PrintTo(const DotCase& c, std::ostream* out) { *out << c.what; }

class DotNameTest : public ::testing::TestWithParam<DotCase> {};

// The name hides the file; clearing hidden would mean renaming it, which Tavorel never does,
// but the read-only part is done all the same.
TEST_P(DotNameTest, HiddenByNameCannotBeCleared) {
    const DotCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / ".profil";
    WriteFile(path, "x");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.WriteAttributes(path, c.value), c.result);
    EXPECT_EQ(ModeOf(path), c.modeAfter);
    // The dot already hides the file, so even asking for hidden must not create a list.
    EXPECT_FALSE(Exists(folder / ".hidden"));
    EXPECT_TRUE(Exists(path));
    // Hidden stays set whatever was asked, and read-only follows the request: 1 reads back as 3,
    // and 0 as 2.
    EXPECT_EQ(fileSystem.ReadAttributes(path).value, (c.value & 1u) | 2u);
}

// A failure here does not mean that nothing changed: ReadOnlyShown reports NameStartsWithDot and
// still leaves the mode at 0444.
INSTANTIATE_TEST_SUITE_P(
    AttributeValues, DotNameTest,
    ::testing::Values(DotCase{"Shown", 0, FileFailure::NameStartsWithDot, 0644},
                      DotCase{"ReadOnlyShown", 1, FileFailure::NameStartsWithDot, 0444},
                      DotCase{"Hidden", 2, FileFailure::None, 0644},
                      DotCase{"ReadOnlyHidden", 3, FileFailure::None, 0444}),
    [](const ::testing::TestParamInfo<DotCase>& info) { return info.param.what; });

TEST(HiddenListLinkTest, IsReadButNeverWrittenThrough) {
    TemporaryFolder folder;
    ASSERT_EQ(mkdir((folder / "elsewhere").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "here").c_str(), 0755), 0);
    const std::string target = folder / "elsewhere/list";
    WriteFile(target, "listed\n");
    // The target is relative to the folder that holds the link, so from "here" it leads to
    // elsewhere/list.
    ASSERT_EQ(symlink("../elsewhere/list", (folder / "here/.hidden").c_str()), 0);
    WriteFile(folder / "here/listed", "x");
    WriteFile(folder / "here/other", "x");

    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "here/listed").value, 2u);
    // Adding a name and removing one are both refused, and the checks below make sure that neither
    // the target's content nor the link itself was touched.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "here/other", 2), FileFailure::AccessDenied);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "here/listed", 0), FileFailure::AccessDenied);
    EXPECT_EQ(ReadFile(target), "listed\n");
    // readlink writes no terminating zero, so the buffer starts zeroed and its last byte is kept
    // out of reach.
    char link[64] = {};
    EXPECT_GT(readlink((folder / "here/.hidden").c_str(), link, sizeof link - 1), 0);
    EXPECT_STREQ(link, "../elsewhere/list");
    // Nothing to change: no failure, nothing written.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "here/listed", 2), FileFailure::None);
}

// Opening a pipe to read normally waits for a writer, so a plain open of the list would hang this
// test instead of failing it.
TEST(HiddenListLinkTest, APipeUnderTheListsNameNeitherBlocksNorIsReplaced) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder / ".hidden").c_str(), 0644), 0);
    WriteFile(folder / "a", "x");
    PosixFileSystem fileSystem;
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "a").value, 0u);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::AccessDenied);
    // The pipe counts as listing nothing, so "a" is already shown and there is no list to write:
    // success, where hiding it was refused.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 0), FileFailure::None);
    struct stat info {};
    ASSERT_EQ(lstat((folder / ".hidden").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(HiddenListTest, RewriteLeavesNoTemporaryFileAndKeepsTheListsMode) {
    TemporaryFolder folder;
    WriteFile(folder / "a", "x");
    WriteFile(folder / ".hidden", "b\n");
    // A mode narrower than the usual one for new files shows whether a rewrite carries the old
    // list's permissions over.
    ASSERT_EQ(chmod((folder / ".hidden").c_str(), 0600), 0);
    PosixFileSystem fileSystem;
    ASSERT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    EXPECT_EQ(ModeOf(folder / ".hidden"), 0600u);
    // ListFolder leaves .hidden out of its files, so "a" is the only one expected.
    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->files.size(), 1u);
    EXPECT_EQ(contents->files.front().name, "a");
    std::vector<std::string> entries;
    // The directory is also walked directly, because ListFolder could leave out a leftover
    // temporary file. The walk has no set order, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        entries.push_back(entry.path().filename());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{".hidden", "a"}));
}

TEST(WriteAttributesTest, RefusesValuesOtherThanReadOnlyAndHidden) {
    TemporaryFolder folder;
    WriteFile(folder / "a", "x");
    ASSERT_EQ(chmod((folder / "a").c_str(), 0644), 0);
    PosixFileSystem fileSystem;
    // An unknown bit refuses the whole value: 35 is 32 + 2 + 1, yet neither its read-only nor its
    // hidden part is applied, as the unchanged mode and the absent list show.
    for (std::uint32_t value : {0xFFFFFFFFu, 4u, 32u, 35u}) {
        EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", value), FileFailure::Other) << value;
    }
    EXPECT_EQ(ModeOf(folder / "a"), 0644u);
    EXPECT_FALSE(Exists(folder / ".hidden"));
}

}  // namespace
}  // namespace tavorel

namespace tavorel {
namespace {

// A folder-wide pass writes its folder's list once, at the end, with every name it hid or
// showed; until then the list on disk is as it was, and reading sees the pass's changes.
TEST(HiddenListBatchTest, AFolderPassWritesTheListOnceAtTheEnd) {
    testing::TemporaryFolder folder;
    testing::WriteFile(folder / ".hidden", "other\nc\n");
    for (const char* name : {"a", "b", "c"}) testing::WriteFile(folder / name, name);
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::None);
    // The value 3 mixes both kinds of change: the hidden part waits for the end of the pass, and
    // the reading below must already give 3.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "b", 3), FileFailure::None);
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "c", 0), FileFailure::None);
    EXPECT_EQ(testing::ReadFile(folder / ".hidden"), "other\nc\n");
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "a").value, 2u);
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "b").value, 3u);
    EXPECT_EQ(fileSystem.ReadAttributes(folder / "c").value, 0u);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    // "c" is gone, "other" keeps its place, and the new names follow in the order they were
    // hidden.
    EXPECT_EQ(testing::ReadFile(folder / ".hidden"), "other\na\nb\n");
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(testing::ReadFile(folder / name), name);
    // After the pass, each change goes to the disk at once again.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "c", 2), FileFailure::None);
    // "c" comes back at the end of the list, not at its former place.
    EXPECT_EQ(testing::ReadFile(folder / ".hidden"), "other\na\nb\nc\n");
}

// A list that cannot be written at the end is named, so that the user knows which file the
// hidden choice did not reach.
TEST(HiddenListBatchTest, AListThatCannotBeWrittenAtTheEndIsNamed) {
    testing::TemporaryFolder folder;
    const std::string sub = folder / "sous-dossier";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    testing::WriteFile(sub + "/a", "a");
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    // This succeeds because the list is not written yet; removing the folder next makes the
    // failure appear only in EndBatch.
    EXPECT_EQ(fileSystem.WriteAttributes(sub + "/a", 2), FileFailure::None);
    std::filesystem::remove_all(sub);
    const BatchEnd end = fileSystem.EndBatch();
    EXPECT_EQ(end.failure, FileFailure::NotFound);
    EXPECT_EQ(end.list, sub + "/.hidden");
    // The files whose hidden change was lost are reported by full path, along with the list
    // itself.
    EXPECT_EQ(end.files, std::vector<std::string>{sub + "/a"});
}

TEST(HiddenListBatchTest, AListThatIsALinkIsNeverWrittenThroughInAPassEither) {
    testing::TemporaryFolder folder;
    testing::WriteFile(folder / "target", "x\n");
    ASSERT_EQ(symlink("target", (folder / ".hidden").c_str()), 0);
    testing::WriteFile(folder / "a", "a");
    PosixFileSystem fileSystem;
    fileSystem.BeginBatch();
    // The link is refused at the write itself and not put off, so the pass holds nothing for this
    // folder and EndBatch succeeds.
    EXPECT_EQ(fileSystem.WriteAttributes(folder / "a", 2), FileFailure::AccessDenied);
    EXPECT_TRUE(fileSystem.EndBatch().ok());
    EXPECT_EQ(testing::ReadFile(folder / "target"), "x\n");
}

}  // namespace
}  // namespace tavorel
