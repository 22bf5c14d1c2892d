// The date reader loaded from its module at the first read: the module the build made reads a
// photo's date; where no module loads, every file has none and nothing fails.

#include "lazy_capture_date_reader.h"

#include <gtest/gtest.h>

#include "media_fixtures.h"
#include "temporary_folder.h"

namespace tavorel {
namespace {

TEST(LazyCaptureDateReader, LoadsTheModuleAtTheFirstRead) {
    testing::TemporaryFolder folder;
    const std::string photo = folder / "IMG_0001.JPG";
    testing::WriteBytes(photo, testing::JpegWithExif("2019:07:14 11:15:00"));

    const LazyCaptureDateReader reader({QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT)});
    const auto date = reader.ReadFile(photo);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(std::get<CapturedAtWallClock>(*date).local, (DateTime{2019, 7, 14, 11, 15, 0}));
    EXPECT_EQ(reader.LoadReader(), QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT));
}

TEST(LazyCaptureDateReader, WithoutItsModuleNoFileHasADate) {
    testing::TemporaryFolder folder;
    const std::string photo = folder / "IMG_0001.JPG";
    const testing::Bytes bytes = testing::JpegWithExif("2019:07:14 11:15:00");
    testing::WriteBytes(photo, bytes);
    // A file that is no module stands where the module should be.
    const LazyCaptureDateReader reader(
        {QString::fromStdString(photo), QString::fromStdString(folder / "missing.so")});
    EXPECT_FALSE(reader.ReadFile(photo).has_value());
    EXPECT_FALSE(reader.ReadBytes(bytes).has_value());
    EXPECT_TRUE(reader.LoadReader().isEmpty());
}

}  // namespace
}  // namespace tavorel
