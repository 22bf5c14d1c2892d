#include "camera_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "media_fixtures.h"

namespace tavorel::bench {
namespace {

using testing::Bytes;

constexpr int kJpegs = 60;
constexpr int kHeics = 60;
constexpr int kRaws = 30;
constexpr std::size_t kJpegPicture = 4'500'000;
constexpr std::size_t kHeicPicture = 2'200'000;
constexpr std::size_t kRawSensor = 14'000'000;

// Big-endian bytes, with offsets patched once what they point at is laid out.
class Out {
  public:
    void U8(unsigned v) { bytes.push_back(static_cast<std::byte>(v & 0xFF)); }
    void U16(unsigned v) { U8(v >> 8), U8(v); }
    void U32(std::uint32_t v) { U16(v >> 16), U16(v & 0xFFFF); }
    void Text(std::string_view text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) U8(i < text.size() ? text[i] : 0);
    }
    void Fill(std::size_t count, unsigned value) {
        bytes.insert(bytes.end(), count, static_cast<std::byte>(value));
    }
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>(v >> (24 - 8 * i));
    }
    void PatchU16(std::size_t at, unsigned v) {
        bytes[at] = static_cast<std::byte>(v >> 8);
        bytes[at + 1] = static_cast<std::byte>(v);
    }
    std::size_t size() const { return bytes.size(); }
    Bytes bytes;
};

// A directory's entry whose value lies elsewhere: its offset's place, to patch.
std::size_t Entry(Out& out, unsigned tag, unsigned type, std::uint32_t count) {
    out.U16(tag), out.U16(type), out.U32(count);
    const std::size_t at = out.size();
    out.U32(0);
    return at;
}
void InlineShort(Out& out, unsigned tag, unsigned value) {
    out.U16(tag), out.U16(3), out.U32(1), out.U16(value), out.U16(0);
}
void InlineLong(Out& out, unsigned tag, std::uint32_t value) {
    out.U16(tag), out.U16(4), out.U32(1), out.U32(value);
}

// The EXIF block of a camera's JPEG (the TIFF structure after "Exif\0\0"): the camera's make
// and model, the date and time, the maker's note (a directory of its own, as Canon writes it,
// with arrays of settings) and a 16 KB thumbnail in the second directory.
Bytes CameraExif(const std::string& date, bool withOffset) {
    Out t;
    t.Text("MM", 2), t.U16(42), t.U32(8);
    // The first directory.
    t.U16(6);
    const std::size_t make = Entry(t, 0x010F, 2, 6);
    const std::size_t model = Entry(t, 0x0110, 2, 22);
    InlineShort(t, 0x0112, 1);
    const std::size_t software = Entry(t, 0x0131, 2, 12);
    const std::size_t when = Entry(t, 0x0132, 2, 20);
    const std::size_t exif = Entry(t, 0x8769, 4, 1);
    const std::size_t next = t.size();
    t.U32(0);
    t.PatchU32(make, static_cast<std::uint32_t>(t.size())), t.Text("Canon", 6);
    t.PatchU32(model, static_cast<std::uint32_t>(t.size())), t.Text("Canon EOS 5D Mark IV", 22);
    t.PatchU32(when, static_cast<std::uint32_t>(t.size())), t.Text(date, 20);
    t.PatchU32(software, static_cast<std::uint32_t>(t.size())), t.Text("Firmware 1.2", 12);
    // The EXIF directory.
    t.PatchU32(exif, static_cast<std::uint32_t>(t.size()));
    t.U16(withOffset ? 4 : 3);
    InlineShort(t, 0x8827, 400);
    const std::size_t original = Entry(t, 0x9003, 2, 20);
    const std::size_t offset = withOffset ? Entry(t, 0x9011, 2, 7) : 0;
    constexpr int kNoteEntries = 28;
    constexpr int kNoteShorts = 90;
    const std::uint32_t noteSize = 2 + kNoteEntries * 12 + 4 + kNoteEntries * kNoteShorts * 2;
    const std::size_t note = Entry(t, 0x927C, 7, noteSize);
    t.U32(0);
    t.PatchU32(original, static_cast<std::uint32_t>(t.size())), t.Text(date, 20);
    if (withOffset) t.PatchU32(offset, static_cast<std::uint32_t>(t.size())), t.Text("+02:00", 7);
    // The maker's note: arrays of the camera's settings, each pointed at from its directory.
    t.PatchU32(note, static_cast<std::uint32_t>(t.size()));
    t.U16(kNoteEntries);
    std::vector<std::size_t> arrays;
    for (int i = 0; i < kNoteEntries; ++i) arrays.push_back(Entry(t, 0x0001 + i, 3, kNoteShorts));
    t.U32(0);
    for (std::size_t at : arrays) {
        t.PatchU32(at, static_cast<std::uint32_t>(t.size()));
        for (int s = 0; s < kNoteShorts; ++s) t.U16(static_cast<unsigned>(s * 7));
    }
    // The second directory: the thumbnail.
    t.PatchU32(next, static_cast<std::uint32_t>(t.size()));
    t.U16(3);
    InlineShort(t, 0x0103, 6);
    const std::size_t thumb = Entry(t, 0x0201, 4, 1);
    constexpr std::uint32_t kThumb = 16'000;
    InlineLong(t, 0x0202, kThumb);
    t.U32(0);
    t.PatchU32(thumb, static_cast<std::uint32_t>(t.size()));
    t.U8(0xFF), t.U8(0xD8), t.Fill(kThumb - 4, 0x33), t.U8(0xFF), t.U8(0xD9);
    return t.bytes;
}

void Segment(Out& out, unsigned marker, const Bytes& body) {
    out.U8(0xFF), out.U8(marker), out.U16(static_cast<unsigned>(body.size() + 2));
    out.bytes.insert(out.bytes.end(), body.begin(), body.end());
}

Bytes CameraJpeg(const std::string& date, bool withOffset) {
    Out out;
    out.U8(0xFF), out.U8(0xD8);
    Out app1;
    app1.Text("Exif", 6);
    const Bytes exif = CameraExif(date, withOffset);
    app1.bytes.insert(app1.bytes.end(), exif.begin(), exif.end());
    Segment(out, 0xE1, app1.bytes);
    // A colour profile's header (its size, "acsp" where readers check it) and no tag.
    constexpr std::uint32_t kProfile = 3144;
    Out profile;
    profile.Text("ICC_PROFILE", 12), profile.U8(1), profile.U8(1);
    profile.U32(kProfile), profile.Text("lcms", 4), profile.U32(0x02100000);
    profile.Text("mntr", 4), profile.Text("RGB ", 4), profile.Text("XYZ ", 4), profile.Fill(12, 0);
    profile.Text("acsp", 4), profile.Fill(kProfile - 40, 0);
    Segment(out, 0xE2, profile.bytes);
    Out tables;
    tables.Fill(130, 0x01);
    Segment(out, 0xDB, tables.bytes);  // quantisation tables
    Segment(out, 0xC4, tables.bytes);  // Huffman tables
    Out frame;
    frame.U8(8), frame.U16(4000), frame.U16(6000), frame.U8(1), frame.U8(1), frame.U8(0x11),
        frame.U8(0);
    Segment(out, 0xC0, frame.bytes);
    Out scan;
    scan.U8(1), scan.U8(1), scan.U8(0), scan.U8(0), scan.U8(63), scan.U8(0);
    Segment(out, 0xDA, scan.bytes);
    out.Fill(kJpegPicture, 0x55);
    out.U8(0xFF), out.U8(0xD9);
    return out.bytes;
}

// What follows a picture's structure (a HEIC's tiles in a box of media data, a RAW's sensor
// data): bytes that no reader of its date need look at.
void Payload(Bytes& bytes, std::size_t count, bool asBox) {
    if (asBox) {
        const auto size = static_cast<std::uint32_t>(count + 8);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::byte>(size >> (24 - 8 * i)));
        for (char c : std::string_view("mdat")) bytes.push_back(static_cast<std::byte>(c));
    }
    bytes.insert(bytes.end(), count, std::byte{0x5A});
}

std::string Date(int index) {
    char date[32];
    std::snprintf(date, sizeof date, "2019:07:%02d %02d:%02d:%02d", 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    return date;
}

}  // namespace

std::vector<std::string> CameraFiles(const std::string& keptRoot, std::string& folder) {
    folder = keptRoot + "/camera";
    std::vector<std::string> names;
    for (int i = 0; i < kJpegs; ++i) names.push_back("IMG_" + std::to_string(1000 + i) + ".JPG");
    for (int i = 0; i < kHeics; ++i) names.push_back("IMG_" + std::to_string(5000 + i) + ".HEIC");
    for (int i = 0; i < kRaws; ++i) names.push_back("IMG_" + std::to_string(8000 + i) + ".CR2");
    const std::string mark = keptRoot + "/camera-made";
    if (access(mark.c_str(), F_OK) == 0) return names;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = static_cast<int>(i);
        Bytes bytes;
        if (index < kJpegs) {
            bytes = CameraJpeg(Date(index), index % 2 == 0);
        } else if (index < kJpegs + kHeics) {
            bytes = testing::HeicWithExif(Date(index), index % 2 == 0 ? "+02:00" : "");
            Payload(bytes, kHeicPicture, true);
        } else {
            bytes = testing::Cr2WithExif(Date(index));
            Payload(bytes, kRawSensor, false);
        }
        testing::WriteBytes(folder + "/" + names[i], bytes);
    }
    const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
    return names;
}

}  // namespace tavorel::bench
