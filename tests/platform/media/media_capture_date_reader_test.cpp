// The photo and film date reader over real files that the test writes, each read back to the
// second; then over the same files' bytes, which is what the fuzzer drives.

#include "media_capture_date_reader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "capture_date_text.h"
#include "media_file.h"
#include "media_fixtures.h"
#include "scoped_time_zone.h"
#include "system_file_system.h"
#include "temporary_folder.h"
#include "wine.h"

namespace tavorel {
namespace {

using testing::Bytes;

using testing::Utc;

// Where the file keeps the date is part of what the reader must get right.
std::string Describe(const std::optional<CaptureDate>& date) {
    return testing::Describe(date, true);
}

CapturedAtInstant FromHeader(FILETIME utc) { return {utc, CaptureSource::FilmHeader}; }
CapturedAtInstant FromFilmMetadata(FILETIME utc) { return {utc, CaptureSource::FilmMetadata}; }

// Seconds since 1904 of a day and more after this very moment.
std::uint64_t PastTomorrow() {
    const auto unixNow = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    return static_cast<std::uint64_t>(unixNow) + 2'082'844'800u + 86'400u + 3'600u;
}

// Cuts a copy, as the bytes are taken by value. The size must be below that of the bytes: resize
// would otherwise lengthen them.
Bytes Truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The name ends up in the gtest name, so it must be unique and made of letters, digits and
// underscores. The file name matters to the ReadFile test alone, and an empty `expected` means
// that the reader must find no date.
struct FileCase {
    const char* name;
    const char* fileName;
    Bytes bytes;
    std::optional<CaptureDate> expected;
};
// gtest finds this by argument-dependent lookup; without it a failure would dump the struct's raw
// memory instead of the case's name.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::vector<FileCase> Cases() {
    using testing::FilmWithCreationTime;
    using testing::JpegWithExif;
    using testing::QuickTimeSeconds;
    const auto july14 = QuickTimeSeconds(2019, 7, 14, 9, 15, 0);
    return {
        {"jpeg_with_offset", "IMG_0001.JPG", JpegWithExif("2019:07:14 11:15:00", "+02:00"),
         CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0)}},
        {"jpeg_without_offset", "IMG_0002.jpg", JpegWithExif("2019:07:14 11:15:07"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 11, 15, 7}}},
        {"jpeg_with_camera_clock_unset", "IMG_0003.jpg", JpegWithExif("0000:00:00 00:00:00"),
         std::nullopt},
        {"jpeg_without_exif", "edited.jpg", testing::JpegWithoutExif(), std::nullopt},
        // Cameras' other ways of writing the EXIF date, and real dates no disk keeps.
        {"jpeg_with_slashes", "IMG_0007.JPG", JpegWithExif("2004/05/09 16:00:21"),
         CapturedAtWallClock{DateTime{2004, 5, 9, 16, 0, 21}}},
        {"jpeg_without_seconds", "IMG_0008.JPG", JpegWithExif("2008:02:15 16:00", "+01:00"),
         CapturedAtInstant{Utc(2008, 2, 15, 15, 0, 0)}},
        {"jpeg_in_the_year_1000", "IMG_0009.JPG", JpegWithExif("1000:01:01 00:00:00"),
         CapturedAtWallClock{DateTime{1000, 1, 1, 0, 0, 0}}},
        // Camera RAW: TIFF-structured ones, Canon's and Olympus's own, and Canon's CRW, whose
        // clock is the camera's whatever the zone of the machine reading it.
        {"dng", "IMG_0012.DNG", testing::TiffWithExif("2019:07:14 17:39:26"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"nef", "DSC_0013.NEF", testing::TiffWithExif("2019:07:14 17:39:26", "+02:00"),
         CapturedAtInstant{Utc(2019, 7, 14, 15, 39, 26)}},
        {"arw", "DSC00014.ARW", testing::TiffWithExif("2019:07:14 17:39:26"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"pef", "IMGP0015.PEF", testing::TiffWithExif("2019:07:14 17:39:26"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"cr2", "IMG_0016.CR2", testing::Cr2WithExif("2019:07:14 17:39:26"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"orf", "P7140017.ORF", testing::OrfWithExif("2019:07:14 17:39:26"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"crw", "CRW_0018.CRW", testing::CrwWithCapturedTime(1563125966),
         CapturedAtWallClock{DateTime{2019, 7, 14, 17, 39, 26}}},
        {"crw_with_its_clock_unset", "CRW_0019.CRW", testing::CrwWithCapturedTime(0), std::nullopt},
        // Where EXIF has no date, XMP's, the camera's own first.
        {"xmp_date_time_original", "edited1.jpg",
         testing::JpegWithXmp("exif:DateTimeOriginal", "2019-07-14T11:15:00+02:00"),
         CapturedAtInstant{Utc(2019, 7, 14, 9, 15, 0), CaptureSource::Xmp}},
        {"xmp_date_created_without_zone", "edited2.jpg",
         testing::JpegWithXmp("photoshop:DateCreated", "2019-07-14T11:15:00"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 11, 15, 0}, CaptureSource::Xmp}},
        {"xmp_create_date_without_seconds", "edited3.jpg",
         testing::JpegWithXmp("xmp:CreateDate", "2019-07-14T11:15-04:00"),
         CapturedAtInstant{Utc(2019, 7, 14, 15, 15, 0), CaptureSource::Xmp}},
        {"xmp_date_alone", "edited4.jpg", testing::JpegWithXmp("xmp:CreateDate", "2019-07-14"),
         std::nullopt},
        {"exif_before_xmp", "IMG_0010.JPG",
         testing::JpegWithXmp("xmp:CreateDate", "2020-01-01T00:00:00Z", "2019:07:14 11:15:07"),
         CapturedAtWallClock{DateTime{2019, 7, 14, 11, 15, 7}}},
        {"xmp_where_the_exif_date_is_unset", "IMG_0011.JPG",
         testing::JpegWithXmp("exif:DateTimeOriginal", "2019-07-14T11:15:00Z",
                              "0000:00:00 00:00:00"),
         CapturedAtInstant{Utc(2019, 7, 14, 11, 15, 0), CaptureSource::Xmp}},
        {"tiff_little_endian_with_offset", "scan.tif",
         testing::TiffWithExif("2001:02:03 04:05:06", "-05:00"),
         CapturedAtInstant{Utc(2001, 2, 3, 9, 5, 6)}},
        {"tiff_without_offset", "scan2.tiff", testing::TiffWithExif("1999:12:31 23:59:59"),
         CapturedAtWallClock{DateTime{1999, 12, 31, 23, 59, 59}}},
        {"png_with_offset", "screen.png", testing::PngWithExif("2021:03:28 01:59:59", "+01:00"),
         CapturedAtInstant{Utc(2021, 3, 28, 0, 59, 59)}},
        {"webp_without_offset", "photo.webp", testing::WebpWithExif("2022:10:30 02:30:00"),
         CapturedAtWallClock{DateTime{2022, 10, 30, 2, 30, 0}}},
        {"heic_with_offset", "IMG_0005.HEIC",
         testing::HeicWithExif("2023:08:15 18:20:30", "-04:00"),
         CapturedAtInstant{Utc(2023, 8, 15, 22, 20, 30)}},
        {"heic_without_exif", "IMG_0006.HEIC", testing::HeicWithExif(""), std::nullopt},
        {"mp4_header_version_0", "VID_0001.mp4", FilmWithCreationTime(july14),
         FromHeader(Utc(2019, 7, 14, 9, 15, 0))},
        {"mp4_header_version_1", "VID_0002.mp4", FilmWithCreationTime(july14 + 1, 1),
         FromHeader(Utc(2019, 7, 14, 9, 15, 1))},
        {"mov", "MVI_0003.MOV", FilmWithCreationTime(july14 + 2, 0, "qt  "),
         FromHeader(Utc(2019, 7, 14, 9, 15, 2))},
        // What encoders and cameras without a clock leave in the header is no date.
        {"mp4_without_creation_time", "VID_0004.mp4", FilmWithCreationTime(0), std::nullopt},
        {"mp4_one_second_after_1904", "VID_0005.mp4", FilmWithCreationTime(1), std::nullopt},
        {"mp4_on_the_first_day_of_1904", "VID_0006.mp4",
         FilmWithCreationTime(QuickTimeSeconds(1904, 1, 1, 15, 0, 0)), std::nullopt},
        {"mp4_in_1969", "VID_0007.mp4",
         FilmWithCreationTime(QuickTimeSeconds(1969, 12, 31, 23, 59, 59)), std::nullopt},
        {"mp4_at_the_unix_epoch", "VID_0008.mp4",
         FilmWithCreationTime(QuickTimeSeconds(1970, 1, 1, 0, 0, 0)), std::nullopt},
        {"mp4_on_the_unix_epochs_day", "VID_0009.mp4",
         FilmWithCreationTime(QuickTimeSeconds(1970, 1, 1, 8, 30, 0), 1), std::nullopt},
        {"mp4_before_1990", "VID_0010.mp4",
         FilmWithCreationTime(QuickTimeSeconds(1989, 12, 31, 23, 59, 59)), std::nullopt},
        {"mp4_in_1990", "VID_0011.mp4", FilmWithCreationTime(QuickTimeSeconds(1990, 1, 1, 0, 0, 0)),
         FromHeader(Utc(1990, 1, 1, 0, 0, 0))},
        {"mp4_in_the_future", "VID_0012.mp4", FilmWithCreationTime(PastTomorrow(), 1),
         std::nullopt},
        // A phone's own creation date says its local time and offset: that instant first.
        {"mov_with_quicktime_creation_date", "IMG_0013.MOV",
         testing::FilmWithDates(july14 + 3600, "2019-07-14T11:15:00+0200", {}, 0, "qt  "),
         FromFilmMetadata(Utc(2019, 7, 14, 9, 15, 0))},
        {"quicktime_creation_date_with_no_header_time", "IMG_0014.MOV",
         testing::FilmWithDates(0, "2019-07-14T05:15:00-0400", {}, 0, "qt  "),
         FromFilmMetadata(Utc(2019, 7, 14, 9, 15, 0))},
        {"quicktime_creation_date_without_offset", "IMG_0015.MOV",
         testing::FilmWithDates(july14, "2019-07-14T11:15:00", {}, 0, "qt  "),
         FromHeader(Utc(2019, 7, 14, 9, 15, 0))},
        {"quicktime_creation_date_as_a_placeholder", "IMG_0016.MOV",
         testing::FilmWithDates(july14, "1970-01-01T00:00:00+0000", {}, 0, "qt  "),
         FromHeader(Utc(2019, 7, 14, 9, 15, 0))},
        {"user_data_date_with_offset", "VID_0017.mp4",
         testing::FilmWithDates(july14 + 60, {}, "2019-07-14T11:15:00+02:00"),
         FromFilmMetadata(Utc(2019, 7, 14, 9, 15, 0))},
        {"user_data_year_alone", "VID_0018.mp4", testing::FilmWithDates(july14, {}, "2019"),
         FromHeader(Utc(2019, 7, 14, 9, 15, 0))},
        {"no_date_anywhere", "VID_0019.mp4", testing::FilmWithDates(0, "2019-07-14T11:15:00"),
         std::nullopt},
        {"jpeg_cut_inside_its_exif", "cut.jpg",
         Truncated(JpegWithExif("2019:07:14 11:15:00", "+02:00"), 40), std::nullopt},
        {"mp4_cut_inside_its_header", "cut.mp4", Truncated(FilmWithCreationTime(july14), 40),
         std::nullopt},
        {"text_named_as_a_jpeg", "notes.jpg", testing::BytesOf("Not a picture at all.\n"),
         std::nullopt},
        {"jpeg_marker_then_garbage", "fake.jpg",
         testing::BytesOf(std::string_view("\xFF\xD8\xFF\xE1\xFF\xFF"
                                           "Exif\0\0MM\0*\xFF\xFF\xFF\xFF",
                                           20)),
         std::nullopt},
        {"empty_file", "empty.jpg", Bytes{}, std::nullopt},
    };
}

// The instantiated cases run under the name Fixtures/MediaDates, so the plain TESTs below can use
// MediaDates as a suite of their own, without a parameter.
class MediaDates : public ::testing::TestWithParam<FileCase> {};

// The file is written under the case's own name into a fresh folder, so extensions in both letter
// cases, and one that belies the content, go through ReadFile.
TEST_P(MediaDates, FileReadsToTheSecond) {
    const FileCase& c = GetParam();
    testing::TemporaryFolder folder;
    const std::string path = folder / c.fileName;
    testing::WriteBytes(path, c.bytes);
    const MediaCaptureDateReader reader;
    EXPECT_EQ(Describe(reader.ReadFile(path)), Describe(c.expected));
}

// ReadBytes is given no file name, so the same answer as from the file must come from the content
// alone.
TEST_P(MediaDates, BytesReadAsTheFile) {
    const FileCase& c = GetParam();
    const MediaCaptureDateReader reader;
    EXPECT_EQ(Describe(reader.ReadBytes(c.bytes)), Describe(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MediaDates, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// exiv2 turns some formats' times into dates with the machine's own zone: every file reads the
// same in zones east and west of UTC, with and without a change of clocks.
TEST(MediaDates, EveryFileReadsTheSameInEveryTimeZone) {
    const MediaCaptureDateReader reader;
    for (const char* zone : {"UTC0", "EST5EDT", "CET-1CEST", "JST-9"}) {
        const testing::ScopedTimeZone inZone(zone);
        for (const FileCase& c : Cases()) {
            EXPECT_EQ(Describe(reader.ReadBytes(c.bytes)), Describe(c.expected))
                << c.name << " in " << zone;
        }
    }
}

TEST(MediaDates, ReadingLeavesTheFileAsItWas) {
    testing::TemporaryFolder folder;
    const std::string path = folder / "IMG_0001.jpg";
    const Bytes bytes = testing::JpegWithExif("2019:07:14 11:15:00", "+02:00");
    testing::WriteBytes(path, bytes);
    const MediaCaptureDateReader reader;
    // A date must be found first: a reader that gave up before reading would leave the file
    // unchanged too and prove nothing.
    ASSERT_TRUE(reader.ReadFile(path).has_value());
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(testing::BytesOf(after), bytes);
}

// The bounds that stop a hostile file, shown on files that are not: a photo and a film read
// within the limits, and not past them.
TEST(MediaDates, AFileThatCostsMoreThanItsLimitsHasNoDate) {
    testing::TemporaryFolder folder;
    const std::string photo = folder / "IMG_0001.JPG";
    const std::string film = folder / "VID_0001.MP4";
    testing::WriteBytes(photo, testing::JpegWithExif("2019:07:14 11:15:00", "+02:00"));
    testing::WriteBytes(
        film, testing::FilmWithCreationTime(testing::QuickTimeSeconds(2019, 7, 14, 9, 15, 0)));

    // Both files have a date under the default limits, so the refusals further down come from the
    // one limit that each reader changes.
    const MediaCaptureDateReader withinLimits;
    EXPECT_TRUE(withinLimits.ReadFile(photo).has_value());
    EXPECT_TRUE(withinLimits.ReadFile(film).has_value());

    MediaReadLimits fewBytes;
    fewBytes.bytes = 16;
    const MediaCaptureDateReader pastItsBytes(fewBytes);
    EXPECT_FALSE(pastItsBytes.ReadFile(photo).has_value());
    EXPECT_FALSE(pastItsBytes.ReadFile(film).has_value());

    // A negative duration has run out before the reading starts, so the outcome does not depend on
    // the speed of the machine.
    MediaReadLimits noTime;
    noTime.time = std::chrono::milliseconds(-1);
    const MediaCaptureDateReader pastItsTime(noTime);
    EXPECT_FALSE(pastItsTime.ReadFile(photo).has_value());
    EXPECT_FALSE(pastItsTime.ReadFile(film).has_value());

    // Beyond the largest picture, a file is asked for a film's date only.
    MediaReadLimits smallPictures;
    // The film is larger than 16 bytes as well, yet keeps its date: this limit shuts out the
    // picture reader, not the whole file.
    smallPictures.largestPicture = 16;
    const MediaCaptureDateReader filmsOnly(smallPictures);
    EXPECT_FALSE(filmsOnly.ReadFile(photo).has_value());
    EXPECT_TRUE(filmsOnly.ReadFile(film).has_value());
}

// exiv2 reads every box of an MP4 but its media data, the movie box whole and then each box in
// it: a long film's tables cost it more than they cost the film reader, which must still have
// its own budget for them.
TEST(MediaDates, AFilmTooLargeForThePictureReaderStillHasItsDate) {
    testing::TemporaryFolder folder;
    const std::string film = folder / "VID_0001.MP4";
    const Bytes bytes = testing::FilmWithCreationTime(
        testing::QuickTimeSeconds(2019, 7, 14, 9, 15, 0), 0, "isom", 200'000);
    testing::WriteBytes(film, bytes);
    MediaReadLimits limits;
    limits.bytes = 300'000;
    const MediaCaptureDateReader reader(limits);
    EXPECT_EQ(Describe(reader.ReadFile(film)), Describe(FromHeader(Utc(2019, 7, 14, 9, 15, 0))));
    EXPECT_EQ(Describe(reader.ReadBytes(bytes)), Describe(FromHeader(Utc(2019, 7, 14, 9, 15, 0))));
}

#ifndef _WIN32
// A count is a promise the reader must not keep blindly: a film of a few hundred bytes whose
// metadata declares 252 million keys would have libavformat allocate and clear 2 GB for them,
// on each thread of a preview at once.
TEST(MediaDates, AFilmThatDeclaresGigabytesOfTablesCostsNoGigabytes) {
    Bytes film = testing::FilmWithDates(testing::QuickTimeSeconds(2019, 7, 14, 9, 15, 0),
                                        "2019-07-14T11:15:00+0200", {}, 0, "qt  ");
    const std::string keys = "keys";
    const auto at = std::search(film.begin(), film.end(), keys.begin(), keys.end(),
                                [](std::byte b, char c) { return b == std::byte(c); });
    ASSERT_NE(at, film.end());
    // After the box's type, its version and flags, then the number of keys.
    std::fill_n(at + 8, 4, std::byte{0x0F});

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const MediaCaptureDateReader reader;
    (void)reader.ReadBytes(film);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    constexpr long kKibibytesAllowed = 512 * 1024;
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, kKibibytesAllowed);
}
#endif

// The last-access time is one of the three times the user sees and edits: reading a photo's or
// a film's date leaves it as it was, as it does the last write.
TEST(MediaDates, ReadingLeavesTheFilesTimesAsTheyWere) {
    testing::TemporaryFolder folder;
    testing::SystemFileSystem disk;
    // A date long past, so that a time refreshed by the read would differ from it by years and not
    // by a second that the comparison might miss.
    const FILETIME christmas2007 = Utc(2007, 12, 25, 13, 30, 0);
    const std::pair<const char*, Bytes> files[] = {
        {"IMG_0001.JPG", testing::JpegWithExif("2019:07:14 11:15:00", "+02:00")},
        {"scan.tif", testing::TiffWithExif("2001:02:03 04:05:06")},
        {"VID_0001.MP4",
         testing::FilmWithCreationTime(testing::QuickTimeSeconds(2019, 7, 14, 9, 15, 0))}};
    const MediaCaptureDateReader reader;
    for (const auto& [name, bytes] : files) {
        const std::string path = folder / name;
        testing::WriteBytes(path, bytes);
        // The times are set after the bytes are written, since writing the content would move the
        // last write to now. The creation time is left out of the change and is not compared.
        TimesChange change;
        change.lastAccess = christmas2007;
        change.lastWrite = christmas2007;
        ASSERT_TRUE(disk.WriteTimes(path, change).accessAndWrite == FileFailure::None) << name;
        // Checked so that the unchanged times are those of a file that was really read. The TIFF
        // has no offset, but a wall clock counts as a date here too.
        EXPECT_TRUE(reader.ReadFile(path).has_value()) << name;
        const TimesReading after = disk.ReadTimes(path);
        ASSERT_TRUE(after.ok()) << name;
        EXPECT_EQ(UnixSeconds(after.times.lastWrite), UnixSeconds(christmas2007)) << name;
        if (!testing::RunningUnderWine()) {
            EXPECT_EQ(UnixSeconds(after.times.lastAccess), UnixSeconds(christmas2007)) << name;
        }
    }
    if (testing::RunningUnderWine()) {
        std::cout << "Under Wine the last-access time is not compared: the Linux disk under "
                     "Wine updates it as Wine reads the file.\n";
    }
}

// exiv2 parses a TIFF-structured file whole. Cut short by another program once opened, the
// file is read as it now is: no date, where a mapped file would have killed the program at its
// first page past the new end.
TEST(MediaDates, AFileCutShortOnceOpenedIsReadAsItNowIs) {
    testing::TemporaryFolder folder;
    const std::string path = folder / "scan.tif";
    testing::WriteBytes(path, testing::TiffWithExif("2001:02:03 04:05:06"));
    const auto file = media::OpenMediaFile(path);
    ASSERT_TRUE(file);
    std::filesystem::resize_file(path, 0);
    const std::byte* whole = file->Whole();
    if (whole != nullptr) {
        const volatile std::byte last = whole[file->Size() - 1];
        (void)last;
    }
    EXPECT_EQ(whole, nullptr);

    const MediaCaptureDateReader libraries({}, MediaReaders::LibrariesOnly);
    EXPECT_FALSE(libraries.ReadFile(path).has_value());
}

TEST(MediaDates, WhatIsNoFileHasNoDate) {
    testing::TemporaryFolder folder;
    const MediaCaptureDateReader reader;
    EXPECT_FALSE(reader.ReadFile(folder / "missing.jpg").has_value());
    EXPECT_FALSE(reader.ReadFile(folder.path()).has_value());
}

#ifndef _WIN32
// Opening a device or a pipe acts on it (a watchdog starts, a tape rewinds, a writer wakes): a
// name that leads to one, itself or through a link that took a listed file's place, is refused
// from what it is, without being opened. The kernel tells each opening of the pipe.
TEST(MediaDates, APipeOrALinkToOneIsNeverOpened) {
    testing::TemporaryFolder folder;
    const std::string pipe = folder / "pipe.jpg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(pipe.c_str(), (folder / "link.jpg").c_str()), 0);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, pipe.c_str(), IN_OPEN), 0);
    const MediaCaptureDateReader reader;
    for (const char* name : {"pipe.jpg", "link.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(reader.ReadFile(folder / name).has_value());
        char events[4096];
        EXPECT_LT(read(watch, events, sizeof events), 0) << "the pipe was opened";
    }
    close(watch);
}
#endif

}  // namespace
}  // namespace tavorel
