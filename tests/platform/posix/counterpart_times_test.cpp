// The times of each file's counterpart below another folder, on real trees: a file at the same
// path gives its times, to the nanosecond; a file with no counterpart, or whose way there goes
// through a link to a folder or ends on a link to a file (both leading outside the folder), gets
// none, and nothing outside the other folder is ever read.

#include "core/rules/counterpart_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <utility>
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

// The system's file system, with a disk that fails to read one file's status (an I/O error).
class FailingDisk : public PosixFileSystem {
  public:
    explicit FailingDisk(std::string failing) : failing_(std::move(failing)) {}
    TimesReading ReadTimes(const std::string& path) const override {
        if (path == failing_) return {FileFailure::Other, {}};
        return PosixFileSystem::ReadTimes(path);
    }

  private:
    std::string failing_;
};

// A counterpart that is there but cannot be read, or whose folder cannot be listed, says why
// instead of passing for none. Root reads every folder: the origin is read in a child process
// dropped to nobody, over an origin it may read but for a folder it may list but not search
// (its files are named, their status refused) and a folder it may not open at all.
TEST(ReadCounterparts, OneThatIsThereButCannotBeReadSaysWhy) {
    if (geteuid() != 0) GTEST_SKIP() << "dropping to another user needs root";
    TemporaryFolder temporary;
    ASSERT_EQ(chmod(temporary.path().c_str(), 0755), 0);
    const std::string origin = temporary / "origin";
    const std::string copy = temporary / "copy";
    const char* const names[] = {"a.jpg",        "eio.jpg",      "unsearchable/b.jpg",
                                 "closed/c.jpg", "closed/d.jpg", "closed/deeper/e.jpg",
                                 "missing.jpg",  "gone/f.jpg"};
    for (const std::string& folder :
         {origin, origin + "/unsearchable", origin + "/closed", origin + "/closed/deeper", copy,
          copy + "/unsearchable", copy + "/closed", copy + "/closed/deeper", copy + "/gone"}) {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder;
    }
    for (const char* name : names) {
        WriteFile(copy + "/" + name, "copy");
        const std::string original = origin + "/" + name;
        if (std::string(name) != "missing.jpg" && std::string(name) != "gone/f.jpg") {
            WriteFile(original, "original");
            SetWrite(original, 1'563'092'100, 0);
        }
    }
    ASSERT_EQ(chmod((origin + "/unsearchable").c_str(), 0644), 0);
    ASSERT_EQ(chmod((origin + "/closed").c_str(), 0000), 0);

    const testing::RunAsNobodyResult child = testing::RunAsNobody([&] {
        const FailingDisk disk(origin + "/eio.jpg");
        std::vector<PreviewInput> inputs;
        for (const char* name : names) inputs.push_back(Input(copy + "/" + name));
        if (!ReadCounterparts(disk, copy, origin, inputs, {})) _exit(4);
        std::string lines;
        for (const PreviewInput& input : inputs) {
            lines += input.path.substr(copy.size() + 1) + ": ";
            if (input.counterpart) {
                lines += std::to_string(UnixSeconds(input.counterpart->lastWrite));
            } else if (input.counterpartUnread.failure == FileFailure::None) {
                lines += "none";
            } else {
                lines += input.counterpartUnread.folder ? "folder " : "file ";
                lines += input.counterpartUnread.failure == FileFailure::AccessDenied ? "denied"
                         : input.counterpartUnread.failure == FileFailure::Other      ? "other"
                                                                                      : "?";
            }
            lines += "\n";
        }
        return lines;
    });
    ASSERT_EQ(chmod((origin + "/closed").c_str(), 0755), 0);
    ASSERT_TRUE(child.Completed()) << child.status;
    EXPECT_EQ(child.output,
              "a.jpg: 1563092100\n"
              "eio.jpg: file other\n"
              "unsearchable/b.jpg: file denied\n"
              "closed/c.jpg: folder denied\n"
              "closed/d.jpg: folder denied\n"
              "closed/deeper/e.jpg: folder denied\n"
              "missing.jpg: none\n"
              "gone/f.jpg: none\n");
}

}  // namespace
}  // namespace tavorel
