#pragma once

// Small photos and films written byte for byte, with the dates their metadata hold, for the
// tests and benchmarks of the date reader: what a camera writes, reduced to what the reader
// looks at.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorel::testing {

using Bytes = std::vector<std::byte>;

// EXIF's DateTimeOriginal ("2019:07:14 09:15:00") and, unless empty, its OffsetTimeOriginal
// ("+02:00"), in a big-endian block as most cameras write it into a JPEG.
[[nodiscard]] Bytes JpegWithExif(std::string_view dateTimeOriginal,
                                 std::string_view offsetTimeOriginal = {});
// A camera's JPEG of its real structure: an EXIF block with the camera's make and model, the date
// (and its offset unless empty), a maker's note of 28 arrays of settings and a 16 KB thumbnail;
// a colour profile, the tables, the frame, then `pictureBytes` of picture.
[[nodiscard]] Bytes CameraJpeg(std::string_view dateTimeOriginal,
                               std::string_view offsetTimeOriginal, std::size_t pictureBytes);
// A JPEG whose XMP packet holds one date, `property` as XMP names it ("exif:DateTimeOriginal",
// "photoshop:DateCreated", "xmp:CreateDate") and its ISO 8601 value; with an EXIF
// DateTimeOriginal before it unless that is empty.
[[nodiscard]] Bytes JpegWithXmp(std::string_view property, std::string_view value,
                                std::string_view dateTimeOriginal = {});
// A JFIF JPEG, as an editor saves it after dropping the metadata.
[[nodiscard]] Bytes JpegWithoutExif();
// A little-endian TIFF whose EXIF directory holds the date.
[[nodiscard]] Bytes TiffWithExif(std::string_view dateTimeOriginal,
                                 std::string_view offsetTimeOriginal = {});
// Camera RAW files reduced to their date: Canon's CR2 and Olympus's ORF (TIFF structures of
// their own), and Canon's CRW, whose captured time counts the camera's wall clock in seconds
// since 1970.
[[nodiscard]] Bytes Cr2WithExif(std::string_view dateTimeOriginal);
[[nodiscard]] Bytes OrfWithExif(std::string_view dateTimeOriginal);
[[nodiscard]] Bytes CrwWithCapturedTime(std::uint32_t seconds);
// A 1x1 PNG whose eXIf chunk holds the date.
[[nodiscard]] Bytes PngWithExif(std::string_view dateTimeOriginal,
                                std::string_view offsetTimeOriginal = {});
// A WebP (extended format) whose EXIF chunk holds the date.
[[nodiscard]] Bytes WebpWithExif(std::string_view dateTimeOriginal,
                                 std::string_view offsetTimeOriginal = {});
// A HEIF picture (brand "heic") whose Exif item, in its media data, holds the date; without one
// when `dateTimeOriginal` is empty.
[[nodiscard]] Bytes HeicWithExif(std::string_view dateTimeOriginal,
                                 std::string_view offsetTimeOriginal = {});
// An MP4 (brand "isom") or a MOV (brand "qt  ") whose movie header says when it was created, in
// seconds since 1904-01-01 UTC, in the 32-bit (version 0) or 64-bit (version 1) layout; with
// `moviePadding` bytes more in its movie box, as the tables of a long film make it large.
[[nodiscard]] Bytes FilmWithCreationTime(std::uint64_t secondsSince1904, int headerVersion = 0,
                                         std::string_view brand = "isom",
                                         std::size_t moviePadding = 0);

// The same film with, where not empty, QuickTime's own creation date in its metadata
// (`com.apple.quicktime.creationdate`, "2019-07-14T11:15:00+0200" as phones write it) and a
// user data date (`©day`).
[[nodiscard]] Bytes FilmWithDates(std::uint64_t secondsSince1904,
                                  std::string_view quickTimeCreationDate, std::string_view day = {},
                                  int headerVersion = 0, std::string_view brand = "isom",
                                  std::size_t moviePadding = 0);

// Seconds since 1904-01-01 00:00:00 UTC of a UTC date and time.
[[nodiscard]] std::uint64_t QuickTimeSeconds(int year, int month, int day, int hour, int minute,
                                             int second);

[[nodiscard]] Bytes BytesOf(std::string_view text);
void WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace tavorel::testing
