/*
 * Builds small TIFF and JPEG byte strings in memory and pairs each with the text a reader's answer
 * should give. Tags go through the writer into directories, Tiff joins a first directory to an
 * EXIF one, and Jpeg and ExifBody wrap the result in segments. ExifCases collects them: damage
 * comes from overriding a tag's count or offset, from a pointer put elsewhere, or from changing
 * bytes of a finished block at positions that follow from its layout.
 */
#pragma once

// TIFF structures and JPEGs built tag by tag, well formed or damaged in one place each, with
// the date the quick reader of EXIF dates gives them (or nothing, where it leaves them to the
// libraries): the core's tests read them, the media tests set the libraries beside it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capture_date_text.h"
#include "media_fixtures.h"

namespace tavorel::testing {

constexpr std::uint16_t kAscii = 2;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kUndefined = 7;

// One directory entry before it has a place. The two optional fields replace what Directory would
// work out itself, which is how a case lies about a length or a position while the rest stays well
// formed.
struct Tag {
    std::uint16_t tag;
    std::uint16_t type;
    std::string text;  // written with its NUL, in the entry where it fits, else after the entries
    std::optional<std::uint32_t> count{};   // instead of the text's length
    std::optional<std::uint32_t> offset{};  // instead of where the text is
};

class Writer {
  public:
    explicit Writer(bool bigEndian) : big_(bigEndian) {}
    void U8(unsigned v) { bytes.push_back(static_cast<std::byte>(v & 0xFF)); }
    // U8 keeps the low eight bits, so the high part needs no mask of its own.
    void U16(unsigned v) { big_ ? (U8(v >> 8), U8(v)) : (U8(v), U8(v >> 8)); }
    void U32(std::uint32_t v) {
        big_ ? (U16(v >> 16), U16(v & 0xFFFF)) : (U16(v & 0xFFFF), U16(v >> 16));
    }
    // Appends a directory whose offsets are right when it starts `at` bytes into the structure;
    // nothing here seeks, so the caller must have written exactly that much. Its values follow the
    // entries: for one tag at 8 they begin at 8 + 2 + 12 + 4 = 26.
    void Directory(const std::vector<Tag>& tags, std::uint32_t at) {
        std::uint32_t values = at + 2 + static_cast<std::uint32_t>(tags.size()) * 12 + 4;
        std::string after;
        U16(static_cast<unsigned>(tags.size()));
        for (const Tag& t : tags) {
            // The NUL counts in the length: "+02:00" is written with a count of 7.
            const std::string value = t.text + std::string(1, '\0');
            U16(t.tag), U16(t.type),
                U32(t.count.value_or(static_cast<std::uint32_t>(value.size())));
            // With the NUL, up to three characters fit in the entry, padded with zeros to four
            // bytes. A given offset forces the other branch even for a short text.
            if (value.size() <= 4 && !t.offset) {
                for (std::size_t i = 0; i < 4; ++i) U8(i < value.size() ? value[i] : 0);
            } else {
                // A false offset changes only what the entry says. The text is still appended, so
                // the places of later values stay true.
                U32(t.offset.value_or(values + static_cast<std::uint32_t>(after.size())));
                after += value;
            }
        }
        // A zero here says that no other directory follows.
        U32(0);
        for (const char c : after) U8(static_cast<unsigned char>(c));
    }
    Bytes bytes;

  private:
    bool big_;
};

// A TIFF structure: its first directory, with the EXIF directory's pointer (unless `exif` is
// empty) after its other tags, then the EXIF directory.
inline Bytes Tiff(bool bigEndian, std::vector<Tag> first, const std::vector<Tag>& exif,
                  std::optional<std::uint32_t> exifAt = {}, unsigned magic = 42) {
    Writer w(bigEndian);
    w.U8(bigEndian ? 'M' : 'I'), w.U8(bigEndian ? 'M' : 'I'), w.U16(magic), w.U32(8);
    // The pointer is a tag with an offset set, so Directory writes that number as the entry's
    // value. Its empty text still leaves one NUL after the entries. The 0 only holds the place
    // until the directory's size is known.
    if (!exif.empty()) first.push_back({0x8769, kLong, "", 1, 0});
    // A trial run to measure the first directory: its size does not depend on the pointer's value.
    // With the pointer alone it takes 2 + 12 + 4 + 1 = 19 bytes, which puts the EXIF directory at
    // 8 + 19 = 27.
    Writer probe(bigEndian);
    probe.Directory(first, 8);
    const auto exifPlace = static_cast<std::uint32_t>(8 + probe.bytes.size());
    // `exifAt` misdirects the pointer alone; the EXIF directory itself is still written at
    // `exifPlace`.
    if (!exif.empty()) first.back().offset = exifAt.value_or(exifPlace);
    w.Directory(first, 8);
    if (!exif.empty()) w.Directory(exif, exifPlace);
    return w.bytes;
}

inline Tag Date(std::string text) { return {0x9003, kAscii, std::move(text)}; }
inline Tag Offset(std::string text) { return {0x9011, kAscii, std::move(text)}; }

// A JPEG: its segments (marker and body) after the start of image, then a picture's start.
inline Bytes Jpeg(const std::vector<std::pair<unsigned, Bytes>>& segments, bool picture = true) {
    Bytes out{std::byte{0xFF}, std::byte{0xD8}};
    for (const auto& [marker, body] : segments) {
        // A segment's length counts its own two bytes but not the marker, so a body may hold at
        // most 65,533 bytes.
        const std::size_t size = body.size() + 2;
        for (unsigned v : {0xFFu, marker, static_cast<unsigned>(size >> 8),
                           static_cast<unsigned>(size & 0xFF)}) {
            out.push_back(static_cast<std::byte>(v));
        }
        out.insert(out.end(), body.begin(), body.end());
    }
    if (picture) {
        // A start of scan with an empty body, then two bytes of picture data; no end of image
        // follows.
        for (unsigned v : {0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34}) out.push_back(std::byte(v));
    }
    return out;
}
inline Bytes ExifBody(const Bytes& tiff) {
    // The length is given because a view made from the bare literal would stop at the first NUL.
    Bytes body = BytesOf(std::string_view("Exif\0\0", 6));
    body.insert(body.end(), tiff.begin(), tiff.end());
    return body;
}

inline const std::string kNothing = Describe(std::nullopt, true);
inline std::string WallClock(DateTime t) { return Describe(CapturedAtWallClock{t}, true); }
// Takes the moment in UTC. The conversion's result is used unchecked, so the arguments must form a
// date that it accepts.
inline std::string Instant(int y, int mo, int d, int h, int mi, int s) {
    return Describe(
        CapturedAtInstant{*SystemTimeToFileTime(SystemTimeFromDateTime({y, mo, d, h, mi, s}))},
        true);
}

struct ExifCase {
    const char* name;
    Bytes bytes;
    std::string expected;
};

// Cases with a date check which one wins and how the offset applies. An EXIF date that is empty
// yields to the first directory's, yet the offset still counts: midnight on 2001-01-01 at +02:00
// is expected as 22:00 UTC on 2000-12-31. The others expect nothing, each for one departure from a
// readable block.
inline std::vector<ExifCase> ExifCases() {
    const std::vector<Tag> dated = {Date("2019:07:14 11:15:00"), Offset("+02:00")};
    // 11:15 at two hours ahead of UTC is 09:15 UTC.
    const std::string paris = Instant(2019, 7, 14, 9, 15, 0);
    std::vector<ExifCase> cases = {
        {"big_endian_tiff", Tiff(true, {}, dated), paris},
        {"little_endian_tiff", Tiff(false, {}, dated), paris},
        {"olympus_magic", Tiff(false, {}, dated, {}, 0x4F52), paris},
        {"big_endian_jpeg", Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))}}), paris},
        {"little_endian_jpeg_after_jfif",
         Jpeg({{0xE0, BytesOf(std::string_view("JFIF\0\1\1\0\0\1\0\1\0\0", 14))},
               {0xE1, ExifBody(Tiff(false, {}, dated))}}),
         paris},
        {"jpeg_ending_before_any_picture",
         [&] {
             // Ended by the end-of-image marker in place of a scan. The same bytes without that
             // marker are a case further down, which expects nothing.
             Bytes b = Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))}}, false);
             b.push_back(std::byte{0xFF}), b.push_back(std::byte{0xD9});
             return b;
         }(),
         paris},
        {"without_offset", Tiff(true, {}, {Date("2019:07:14 11:15:00")}),
         WallClock({2019, 7, 14, 11, 15, 0})},
        {"first_directory_date_alone", Tiff(false, {Date("2019:07:14 11:15:00")}, {}),
         WallClock({2019, 7, 14, 11, 15, 0})},
        {"exif_date_before_the_first_directorys",
         Tiff(false, {Date("2001:01:01 00:00:00")}, {Date("2019:07:14 11:15:00")}),
         WallClock({2019, 7, 14, 11, 15, 0})},
        {"empty_exif_date_then_the_first_directorys",
         Tiff(false, {Date("2001:01:01 00:00:00")}, {Date(""), Offset("+02:00")}),
         Instant(2000, 12, 31, 22, 0, 0)},
        // Where the libraries would look further (the XMP) or read otherwise: nothing here.
        {"no_date", Tiff(true, {}, {Offset("+02:00")}), kNothing},
        {"clock_unset", Tiff(true, {}, {Date("0000:00:00 00:00:00")}), kNothing},
        {"date_of_another_type", Tiff(true, {}, {{0x9003, kUndefined, "2019:07:14 11:15:00"}}),
         kNothing},
        {"offset_of_another_type",
         Tiff(true, {}, {Date("2019:07:14 11:15:00"), {0x9011, kUndefined, "+02:00"}}), kNothing},
        {"date_twice", Tiff(true, {}, {Date("2019:07:14 11:15:00"), Date("2019:07:14 11:15:00")}),
         kNothing},
        {"date_past_the_end", Tiff(true, {}, {{0x9003, kAscii, "2019:07:14 11:15:00", {}, 5000}}),
         kNothing},
        {"date_at_offset_zero", Tiff(true, {}, {{0x9003, kAscii, "2019:07:14 11:15:00", {}, 0}}),
         kNothing},
        {"huge_date_count",
         Tiff(true, {}, {{0x9003, kAscii, "2019:07:14 11:15:00", 0xFFFFFFFFu, {}}}), kNothing},
        {"exif_directory_looping_to_the_first", Tiff(true, {}, dated, 8), kNothing},
        {"exif_directory_also_the_next_after_the_first",
         [&] {
             Bytes b = Tiff(true, {}, dated);
             // The first directory's one entry is the pointer; the next's place follows it.
             for (int i = 0; i < 4; ++i) b[8 + 2 + 12 + i] = b[8 + 2 + 8 + i];
             return b;
         }(),
         kNothing},
        {"exif_directory_past_the_end", Tiff(true, {}, dated, 0x7FFFFFF0u), kNothing},
        {"exif_directory_in_the_header", Tiff(true, {}, dated, 2), kNothing},
        {"other_magic", Tiff(true, {}, dated, {}, 43), kNothing},
        {"panasonic_raw_magic", Tiff(false, {}, dated, {}, 0x55), kNothing},
        {"jpeg_segment_past_the_end",
         [&] {
             Bytes b = Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))}});
             // Byte 4 is the high half of the first segment's length, after two markers of two
             // bytes. The length becomes at least 0x7F00, or 32,512, far more than the file holds.
             b[4] = std::byte{0x7F};
             return b;
         }(),
         kNothing},
        {"jpeg_exif_after_the_frame",
         Jpeg({{0xC0, Bytes(15, std::byte{1})}, {0xE1, ExifBody(Tiff(true, {}, dated))}}),
         kNothing},
        {"jpeg_photoshop_block",
         Jpeg({{0xED, BytesOf("Photoshop 3.0")}, {0xE1, ExifBody(Tiff(true, {}, dated))}}),
         kNothing},
        {"jpeg_colour_profile_claiming_more_than_its_segment",
         Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))},
               {0xE2, BytesOf(std::string_view("ICC_PROFILE\0\1\1\0\1\0\0abcd", 22))}}),
         kNothing},
        {"jpeg_colour_profile_in_one_piece",
         Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))},
               {0xE2, BytesOf(std::string_view("ICC_PROFILE\0\1\1\0\0\0\x0C"
                                               "abcdefgh",
                                               26))}}),
         paris},
        {"jpeg_colour_profile_in_two_pieces",
         Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))},
               {0xE2, BytesOf(std::string_view("ICC_PROFILE\0\1\2\0\0\0\x0C"
                                               "abcdefgh",
                                               26))}}),
         kNothing},
        {"jpeg_without_picture_or_end", Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))}}, false),
         kNothing},
        {"jpeg_unknown_marker",
         Jpeg({{0xE1, ExifBody(Tiff(true, {}, dated))}, {0x01, Bytes(4, std::byte{0})}}), kNothing},
    };
    // A directory claiming more entries than the libraries read.
    Bytes crowded = Tiff(true, {}, dated);
    // The first directory's entry count sits at bytes 8 and 9, after the header. It now claims
    // 65,535 entries where one was written.
    crowded[8] = std::byte{0xFF}, crowded[9] = std::byte{0xFF};
    cases.push_back({"huge_entry_count", crowded, kNothing});
    return cases;
}

}  // namespace tavorel::testing
