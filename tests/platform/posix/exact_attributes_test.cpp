/*
 * Changes a file's attributes and undoes the change from the reading taken beforehand, then checks
 * that mode, attribute value and hidden list are back. Each case runs read, write, read again and
 * restore in that order, with the write and the undo each in a batch of its own when the case asks
 * for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <ostream>
#include <string>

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

struct RestoreCase {
    const char* what;
    mode_t mode;
    // Whether the folder's .hidden file already names the file before the first reading.
    bool listedBefore;
    std::uint32_t written;  // what the command wrote, then undone
    bool batch;
};

// googletest finds this by argument lookup and prints the case's name on a failure instead of its
// raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.what; }

class RestoreAttributesTest : public ::testing::TestWithParam<RestoreCase> {};

// The undo of a command puts back every permission bit the file had, not the read-only rule's
// approximation of them, and the hidden state it read.
TEST_P(RestoreAttributesTest, PutsBackTheExactModeAndHiddenState) {
    const RestoreCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / "fichier.txt";
    WriteFile(path, "contenu");
    // Done after the contents are written, since a 0444 file could not be opened for writing by a
    // user other than root.
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.listedBefore) WriteFile(folder / ".hidden", "autre\nfichier.txt\n");
    PosixFileSystem fileSystem;
    const AttributesReading before = fileSystem.ReadAttributes(path);
    ASSERT_TRUE(before.ok());
    // The full mode is kept, set-user-ID and sticky bits included: 05755 must not come back as
    // 0755.
    EXPECT_EQ(before.permissions, c.mode);

    // Each call closes its own batch, so the first write is complete before the undo reads the
    // file.
    const auto inBatch = [&](const auto& step) {
        if (c.batch) fileSystem.BeginBatch();
        step();
        if (c.batch) {
            EXPECT_TRUE(fileSystem.EndBatch().ok());
        }
    };
    inBatch([&] { EXPECT_EQ(fileSystem.WriteAttributes(path, c.written), FileFailure::None); });
    inBatch([&] {
        EXPECT_TRUE(fileSystem.ReadState(path).ok());  // as the undo reads before it writes
        EXPECT_EQ(fileSystem.RestoreAttributes(path, before), FileFailure::None);
    });

    // The value alone could not bring this back: 0664 and 0644 both read as not read-only, and
    // only the saved permissions tell them apart.
    EXPECT_EQ(ModeOf(path), c.mode);
    const AttributesReading after = fileSystem.ReadAttributes(path);
    EXPECT_EQ(after.value, before.value);
    EXPECT_EQ(after.permissions, before.permissions);
    // The other name must survive and the text be the same as before. With no list at the start,
    // the undo may leave either no file or an empty one.
    if (c.listedBefore) {
        EXPECT_EQ(ReadFile(folder / ".hidden"), "autre\nfichier.txt\n");
    } else if (Exists(folder / ".hidden")) {
        EXPECT_EQ(ReadFile(folder / ".hidden"), "");
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PermissionBits, RestoreAttributesTest,
    ::testing::Values(RestoreCase{"GroupWritable", 0664, false, 1, false},
                      RestoreCase{"EveryoneWritable", 0666, false, 1, false},
                      RestoreCase{"ExecutableGroupWritable", 0775, false, 3, false},
                      RestoreCase{"SetUserIdAndSticky", 05755, false, 1, false},
                      RestoreCase{"OwnerOnly", 0600, false, 3, true},
                      RestoreCase{"ReadOnlyMadeWritable", 0444, false, 0, false},
                      RestoreCase{"GroupWritableInAPass", 0664, false, 1, true},
                      RestoreCase{"HiddenShown", 0666, true, 0, true},
                      RestoreCase{"HiddenMadeReadOnlyAndShown", 0664, true, 1, false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tavorel
