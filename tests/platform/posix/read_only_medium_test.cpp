/*
 * Checks that a file on a mounted read-only ext4 image can still be read, while changes to its
 * times and attributes fail as ReadOnlyMedium. The fixture skips the test when the image is not
 * mounted. After the refused writes, stat and the contents confirm that the file is untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/time/file_time.h"
#include "mounted_image.h"
#include "posix_file_system.h"

namespace tavorel {
namespace {

using testing::MountedImage;

class ReadOnlyMediumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!disk_.mounted()) {
            GTEST_SKIP() << "read-only ext4 image not available: " << disk_.whyNot();
        }
    }
    MountedImage disk_{MountedImage::Kind::ReadOnlyExt4};
};

TEST_F(ReadOnlyMediumTest, ChangesFailAsReadOnlyMedium) {
    const std::string path = disk_ / "fichier.txt";
    PosixFileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(path);
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(fileSystem.ReadAttributes(path).value, 0);

    // Creation stays as read. The whole second given to the other two lets the st_mtim check below
    // show a write that got through.
    const TimesChange times{before.times.creation, *FileTimeFromUnixSeconds(1'000'000'000),
                            *FileTimeFromUnixSeconds(1'000'000'000)};
    EXPECT_EQ(fileSystem.WriteTimes(path, times).accessAndWrite, FileFailure::ReadOnlyMedium);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::ReadOnlyMedium);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 2), FileFailure::ReadOnlyMedium);

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_NE(info.st_mtim.tv_sec, 1'000'000'000);
    EXPECT_EQ(testing::ReadFile(path), "contenu");
}

}  // namespace
}  // namespace tavorel
