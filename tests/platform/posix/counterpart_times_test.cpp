// The times of each file's counterpart below another folder, on real trees: a file at the same
// path gives its times, to the nanosecond; a file with no counterpart, or whose way there goes
// through a link to a folder or ends on a link to a file (both leading outside the folder), gets
// none, and nothing outside the other folder is ever read.

#include "core/rules/counterpart_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "posix_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::TemporaryFolder;
using testing::WriteFile;

void SetWrite(const std::string& path, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

PreviewInput Input(const std::string& path) {
    PreviewInput input;
    input.path = path;
    return input;
}

TEST(ReadCounterparts, GiveTheTimesAtTheSamePathAndNothingThroughALink) {
    TemporaryFolder temporary;
    const std::string origin = temporary / "origin";
    const std::string copy = temporary / "copy";
    const std::string outside = temporary / "outside";
    for (const std::string& folder :
         {origin, origin + "/sub", copy, copy + "/sub", copy + "/linked", copy + "/deep",
          copy + "/deep/er", origin + "/deep", origin + "/deep/er", outside}) {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder;
    }
    for (const char* name : {"a.jpg", "sub/b.jpg", "deep/er/d.jpg"}) {
        WriteFile(origin + "/" + name, "original");
    }
    WriteFile(outside + "/c.jpg", "outside");
    WriteFile(outside + "/victim.jpg", "outside");
    ASSERT_EQ(symlink(outside.c_str(), (origin + "/linked").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/victim.jpg").c_str(), (origin + "/link.jpg").c_str()), 0);
    SetWrite(origin + "/a.jpg", 1'563'092'100, 123'456'789);
    SetWrite(origin + "/sub/b.jpg", 1'577'876'400, 0);
    SetWrite(origin + "/deep/er/d.jpg", 1'198'589'400, 5);
    for (const char* name :
         {"a.jpg", "sub/b.jpg", "deep/er/d.jpg", "linked/c.jpg", "link.jpg", "new.jpg"}) {
        WriteFile(copy + "/" + name, "copy");
    }

    PosixFileSystem disk;
    std::vector<PreviewInput> inputs;
    for (const char* name :
         {"a.jpg", "sub/b.jpg", "deep/er/d.jpg", "linked/c.jpg", "link.jpg", "new.jpg"}) {
        inputs.push_back(Input(copy + "/" + name));
    }
    // The folder as the dialog gives it, with a separator after it.
    ASSERT_TRUE(ReadCounterparts(disk, copy + "/", origin, inputs, {}));
    ASSERT_EQ(inputs.size(), 6u);
    ASSERT_TRUE(inputs[0].counterpart.has_value());
    EXPECT_EQ(UnixSeconds(inputs[0].counterpart->lastWrite), 1'563'092'100);
    EXPECT_EQ(inputs[0].counterpart->beyondTicks.lastWrite, 89);  // the nanoseconds past 100s
    ASSERT_TRUE(inputs[1].counterpart.has_value());
    EXPECT_EQ(UnixSeconds(inputs[1].counterpart->lastWrite), 1'577'876'400);
    ASSERT_TRUE(inputs[2].counterpart.has_value());
    EXPECT_EQ(UnixSeconds(inputs[2].counterpart->lastWrite), 1'198'589'400);
    EXPECT_FALSE(inputs[3].counterpart.has_value()) << "through a link to a folder outside";
    EXPECT_FALSE(inputs[4].counterpart.has_value()) << "a link to a file outside";
    EXPECT_FALSE(inputs[5].counterpart.has_value()) << "no file of that name";
    for (const PreviewInput& input : inputs) EXPECT_EQ(input.counterpartOrigin, origin);

    // A file outside the folder the rule acts on has no counterpart either.
    std::vector<PreviewInput> stray{Input(outside + "/c.jpg")};
    ASSERT_TRUE(ReadCounterparts(disk, copy, origin, stray, {}));
    EXPECT_FALSE(stray[0].counterpart.has_value());
}

}  // namespace
}  // namespace tavorel
