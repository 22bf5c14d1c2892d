// The quick reader of EXIF dates reads a file only where the libraries would give the same date:
// over every file the tests write, and over the same files damaged in every way a hostile or
// broken file is (cut anywhere, bytes changed, counts and offsets made huge, pointing past the
// end or back at themselves), both readers give the same answer. And the quick reader does
// answer for the files cameras write most, so that it is the one the preview uses.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "capture_date_text.h"
#include "core/time/exif_date_bytes.h"
#include "exif_cases.h"
#include "media_capture_date_reader.h"
#include "media_fixtures.h"
#include "temporary_folder.h"

namespace tavorel {
namespace {

using testing::Bytes;

struct Fixture {
    const char* name;
    Bytes bytes;
    bool quick;  // whether the quick reader reads it itself
};

std::vector<Fixture> Fixtures() {
    using namespace testing;
    return {
        {"camera_jpeg_with_offset", CameraJpeg("2019:07:14 11:15:00", "+02:00", 3000), true},
        {"camera_jpeg_without_offset", CameraJpeg("2019:07:14 11:15:00", "", 3000), true},
        {"jpeg_with_offset", JpegWithExif("2019:07:14 11:15:00", "+02:00"), true},
        {"jpeg_without_offset", JpegWithExif("2019:07:14 11:15:07"), true},
        {"jpeg_with_slashes", JpegWithExif("2004/05/09 16:00:21"), true},
        {"jpeg_without_seconds", JpegWithExif("2008:02:15 16:00", "+01:00"), true},
        {"jpeg_in_the_year_1000", JpegWithExif("1000:01:01 00:00:00"), true},
        {"jpeg_with_camera_clock_unset", JpegWithExif("0000:00:00 00:00:00"), false},
        {"jpeg_with_text_after_the_date",
         JpegWithExif(std::string_view("2019:07:14 11:15:00\0ab", 22)), true},
        {"jpeg_with_an_unreadable_offset", JpegWithExif("2019:07:14 11:15:00", "+2:00"), true},
        {"jpeg_without_exif", JpegWithoutExif(), false},
        {"xmp_where_the_exif_date_is_unset",
         JpegWithXmp("exif:DateTimeOriginal", "2019-07-14T11:15:00Z", "0000:00:00 00:00:00"),
         false},
        {"exif_before_xmp",
         JpegWithXmp("xmp:CreateDate", "2020-01-01T00:00:00Z", "2019:07:14 11:15:07"), true},
        {"xmp_alone", JpegWithXmp("photoshop:DateCreated", "2019-07-14T11:15:00"), false},
        {"tiff_little_endian_with_offset", TiffWithExif("2001:02:03 04:05:06", "-05:00"), true},
        {"tiff_without_offset", TiffWithExif("1999:12:31 23:59:59"), true},
        {"cr2", Cr2WithExif("2019:07:14 17:39:26"), true},
        {"orf", OrfWithExif("2019:07:14 17:39:26"), true},
        {"crw", CrwWithCapturedTime(1563125966), false},
        {"png", PngWithExif("2021:03:28 01:59:59", "+01:00"), false},
        {"webp", WebpWithExif("2022:10:30 02:30:00"), false},
        {"heic", HeicWithExif("2023:08:15 18:20:30", "-04:00"), false},
        {"mp4", FilmWithCreationTime(QuickTimeSeconds(2019, 7, 14, 9, 15, 0)), false},
    };
}

std::string Describe(const std::optional<CaptureDate>& date) {
    return testing::Describe(date, true);
}

// The same file damaged: cut, a byte changed, or four bytes made into a huge count, a null, an
// offset into the header or past the end, each at places drawn from a fixed seed.
struct Variant {
    std::string what;
    Bytes bytes;
};
std::vector<Variant> Damaged(const Bytes& bytes) {
    std::vector<Variant> variants;
    // The structures lie in the first bytes; a camera's picture after them is the same bytes.
    const std::size_t structure = std::min<std::size_t>(bytes.size(), 4096);
    for (std::size_t size = 0; size<structure; size += structure> 600 ? 7 : 1) {
        variants.push_back({"cut to " + std::to_string(size),
                            Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size))});
    }
    std::mt19937 random(20190714);
    std::uniform_int_distribution<std::size_t> place(0, structure == 0 ? 0 : structure - 1);
    for (int i = 0; i < 300 && structure > 0; ++i) {
        const std::size_t at = place(random);
        Bytes changed = bytes;
        changed[at] = static_cast<std::byte>(random() & 0xFF);
        variants.push_back({"byte " + std::to_string(at) + " changed", std::move(changed)});
    }
    const std::uint32_t words[] = {
        0xFFFFFFFFu, 0x7FFFFFFFu, 0,           8,
        1,           0x10000,     0x00000100u, static_cast<std::uint32_t>(bytes.size())};
    for (int i = 0; i < 300 && structure > 4; ++i) {
        const std::size_t at = place(random) % (structure - 3);
        const std::uint32_t word = words[random() % std::size(words)];
        Bytes changed = bytes;
        for (int b = 0; b < 4; ++b) changed[at + b] = static_cast<std::byte>(word >> (8 * b));
        variants.push_back(
            {"word " + std::to_string(word) + " at " + std::to_string(at), std::move(changed)});
    }
    return variants;
}

const MediaCaptureDateReader& Quick() {
    static const MediaCaptureDateReader reader;
    return reader;
}
const MediaCaptureDateReader& Libraries() {
    static const MediaCaptureDateReader reader({}, MediaReaders::LibrariesOnly);
    return reader;
}

TEST(QuickReader, ReadsWhatCamerasWriteAndLeavesTheRest) {
    for (const Fixture& f : Fixtures()) {
        MemoryByteSource source(f.bytes);
        EXPECT_EQ(ReadExifDateQuickly(source).has_value(), f.quick) << f.name;
    }
}

TEST(QuickReader, GivesTheLibrariesDateForEveryFixture) {
    testing::TemporaryFolder folder;
    for (const Fixture& f : Fixtures()) {
        const std::string expected = Describe(Libraries().ReadBytes(f.bytes));
        EXPECT_EQ(Describe(Quick().ReadBytes(f.bytes)), expected) << f.name;
        const std::string path = folder / f.name;
        testing::WriteBytes(path, f.bytes);
        EXPECT_EQ(Describe(Quick().ReadFile(path)), Describe(Libraries().ReadFile(path))) << f.name;
        EXPECT_EQ(Describe(Quick().ReadFile(path)), expected) << f.name;
    }
}

// The structures built tag by tag, each damaged in one place, that the core's tests read.
TEST(QuickReader, GivesTheLibrariesDateForEveryBuiltStructure) {
    for (const testing::ExifCase& c : testing::ExifCases()) {
        EXPECT_EQ(Describe(Quick().ReadBytes(c.bytes)), Describe(Libraries().ReadBytes(c.bytes)))
            << c.name;
        for (const Variant& v : Damaged(c.bytes)) {
            EXPECT_EQ(Describe(Quick().ReadBytes(v.bytes)),
                      Describe(Libraries().ReadBytes(v.bytes)))
                << c.name << ", " << v.what;
        }
    }
}

TEST(QuickReader, GivesTheLibrariesDateForEveryDamagedFile) {
    for (const Fixture& f : Fixtures()) {
        if (!f.quick) continue;
        int read = 0;
        for (const Variant& v : Damaged(f.bytes)) {
            const auto quick = Quick().ReadBytes(v.bytes);
            EXPECT_EQ(Describe(quick), Describe(Libraries().ReadBytes(v.bytes)))
                << f.name << ", " << v.what;
            read += quick ? 1 : 0;
        }
        // Most damage lies outside what holds the date: both readers still read it.
        EXPECT_GT(read, 0) << f.name;
    }
}

// What is on disk is read as its bytes are, a file cut in its metadata included.
TEST(QuickReader, GivesTheLibrariesDateForCutFiles) {
    testing::TemporaryFolder folder;
    const Bytes camera = testing::CameraJpeg("2019:07:14 11:15:00", "+02:00", 3000);
    const std::string path = folder / "IMG_0001.JPG";
    for (std::size_t size = 0; size <= camera.size(); size += 211) {
        testing::WriteBytes(path, Bytes(camera.begin(), camera.begin() + static_cast<long>(size)));
        EXPECT_EQ(Describe(Quick().ReadFile(path)), Describe(Libraries().ReadFile(path)))
            << "cut to " << size;
    }
}

}  // namespace
}  // namespace tavorel
