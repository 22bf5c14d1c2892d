// A disk through FUSE may take a time write without an error and keep nothing of it: fusefat
// ignores a write that leaves one of the two times out. What the disk kept is what is reported.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/time/file_time.h"
#include "mounted_image.h"
#include "posix_file_system.h"

namespace tavorel {
namespace {

using testing::MountedImage;
using testing::WriteFile;

constexpr std::int64_t kBefore = 1'300'000'000;  // even: FAT keeps last writes to two seconds
constexpr std::int64_t kAsked = 1'200'000'000;

struct Case {
    const char* name;
    bool access;
    bool write;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FuseFatTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        if (!disk_.mounted())
            GTEST_SKIP() << "FAT through fusefat not available: " << disk_.whyNot();
    }
    MountedImage disk_{MountedImage::Kind::FuseFat};
};

TEST_P(FuseFatTest, ATimeWrittenIsKeptOrReported) {
    const Case& c = GetParam();
    const std::string path = disk_ / "photo.jpg";
    WriteFile(path, "contenu");
    const timespec before[2] = {{kBefore, 0}, {kBefore, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), before, 0), 0);

    TimesChange change;
    if (c.access) change.lastAccess = *FileTimeFromUnixSeconds(kAsked);
    if (c.write) change.lastWrite = *FileTimeFromUnixSeconds(kAsked);
    PosixFileSystem fileSystem;
    const TimesWriting writing = fileSystem.WriteTimes(path, change);

    struct stat kept {};
    ASSERT_EQ(stat(path.c_str(), &kept), 0);
    if (writing.accessAndWrite == FileFailure::None) {
        // FAT keeps last accesses to the day.
        if (c.access) {
            EXPECT_LE(std::llabs(kept.st_atim.tv_sec - kAsked), 2 * 86'400);
        }
        EXPECT_EQ(kept.st_mtim.tv_sec, c.write ? kAsked : kBefore);
    } else {
        // Not written: the file is as it was.
        EXPECT_EQ(writing.accessAndWrite, FileFailure::NotSupported);
        EXPECT_EQ(kept.st_mtim.tv_sec, kBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, FuseFatTest,
                         ::testing::Values(Case{"LastWriteAlone", false, true},
                                           Case{"LastAccessAlone", true, false},
                                           Case{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel
