#include "media_fixtures.h"

#include <fstream>
#include <stdexcept>

namespace tavorel::testing {
namespace {

class Writer {
  public:
    explicit Writer(bool bigEndian) : bigEndian_(bigEndian) {}

    void U8(unsigned value) { bytes_.push_back(static_cast<std::byte>(value & 0xFF)); }
    void U16(unsigned value) {
        if (bigEndian_) {
            U8(value >> 8);
            U8(value);
        } else {
            U8(value);
            U8(value >> 8);
        }
    }
    void U32(std::uint32_t value) {
        if (bigEndian_) {
            U16(value >> 16);
            U16(value & 0xFFFF);
        } else {
            U16(value & 0xFFFF);
            U16(value >> 16);
        }
    }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value >> 32));
        U32(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
    }
    void Text(std::string_view text) {
        for (const char c : text) U8(static_cast<unsigned char>(c));
    }
    void Append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    [[nodiscard]] Bytes Take() { return std::move(bytes_); }

  private:
    bool bigEndian_;
    Bytes bytes_;
};

constexpr unsigned kShort = 3;
constexpr unsigned kAscii = 2;
constexpr unsigned kLong = 4;

// A TIFF structure: a first directory with a 1x1 picture's size and the pointer to the EXIF
// directory, which holds the date and its offset as NUL-ended ASCII after it.
Bytes TiffBlock(bool bigEndian, std::string_view dateTime, std::string_view offset) {
    Writer w(bigEndian);
    w.Text(bigEndian ? "MM" : "II");
    w.U16(42);
    w.U32(8);
    constexpr std::uint32_t kFirstEntries = 3;
    const std::uint32_t exifAt = 8 + 2 + kFirstEntries * 12 + 4;
    w.U16(kFirstEntries);
    w.U16(0x0100), w.U16(kShort), w.U32(1), w.U16(1), w.U16(0);  // width
    w.U16(0x0101), w.U16(kShort), w.U32(1), w.U16(1), w.U16(0);  // height
    w.U16(0x8769), w.U16(kLong), w.U32(1), w.U32(exifAt);        // the EXIF directory
    w.U32(0);

    const std::uint32_t exifEntries = offset.empty() ? 1 : 2;
    const std::uint32_t dataAt = exifAt + 2 + exifEntries * 12 + 4;
    const auto dateCount = static_cast<std::uint32_t>(dateTime.size() + 1);
    w.U16(exifEntries);
    w.U16(0x9003), w.U16(kAscii), w.U32(dateCount), w.U32(dataAt);  // DateTimeOriginal
    if (!offset.empty()) {
        // OffsetTimeOriginal: up to four bytes stand in the entry itself, longer ones after.
        w.U16(0x9011), w.U16(kAscii), w.U32(static_cast<std::uint32_t>(offset.size() + 1));
        w.U32(dataAt + dateCount);
    }
    w.U32(0);
    w.Text(dateTime);
    w.U8(0);
    if (!offset.empty()) {
        w.Text(offset);
        w.U8(0);
    }
    return w.Take();
}

Bytes Box(std::string_view type, const Bytes& payload) {
    Writer w(true);
    w.U32(static_cast<std::uint32_t>(8 + payload.size()));
    w.Text(type);
    w.Append(payload);
    return w.Take();
}

}  // namespace

Bytes JpegWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    const Bytes tiff = TiffBlock(true, dateTimeOriginal, offsetTimeOriginal);
    Writer w(true);
    w.U16(0xFFD8);
    w.U16(0xFFE1);
    w.U16(static_cast<unsigned>(2 + 6 + tiff.size()));
    w.Text(std::string_view("Exif\0\0", 6));
    w.Append(tiff);
    w.U16(0xFFD9);
    return w.Take();
}

Bytes JpegWithoutExif() {
    Writer w(true);
    w.U16(0xFFD8);
    w.U16(0xFFE0);
    w.U16(16);
    w.Text(std::string_view("JFIF\0", 5));
    w.U16(0x0101), w.U8(0), w.U16(1), w.U16(1), w.U16(0);
    w.U16(0xFFD9);
    return w.Take();
}

Bytes TiffWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    return TiffBlock(false, dateTimeOriginal, offsetTimeOriginal);
}

Bytes FilmWithCreationTime(std::uint64_t secondsSince1904, int headerVersion,
                           std::string_view brand) {
    Writer ftyp(true);
    ftyp.Text(brand);
    ftyp.U32(0x200);
    ftyp.Text(brand);
    ftyp.Text("mp41");

    Writer mvhd(true);
    mvhd.U32(static_cast<std::uint32_t>(headerVersion) << 24);
    if (headerVersion == 1) {
        mvhd.U64(secondsSince1904), mvhd.U64(secondsSince1904), mvhd.U32(1000), mvhd.U64(5000);
    } else {
        const auto seconds = static_cast<std::uint32_t>(secondsSince1904);
        mvhd.U32(seconds), mvhd.U32(seconds), mvhd.U32(1000), mvhd.U32(5000);
    }
    mvhd.U32(0x00010000);  // rate 1.0
    mvhd.U16(0x0100);      // volume 1.0
    for (int i = 0; i < 10; ++i) mvhd.U8(0);
    for (const std::uint32_t m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
        mvhd.U32(m);
    }
    for (int i = 0; i < 6; ++i) mvhd.U32(0);
    mvhd.U32(2);  // next track

    Writer film(true);
    film.Append(Box("ftyp", ftyp.Take()));
    film.Append(Box("moov", Box("mvhd", mvhd.Take())));
    film.Append(Box("mdat", Bytes{}));
    return film.Take();
}

std::uint64_t QuickTimeSeconds(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1904-01-01, proleptic Gregorian (Howard Hinnant's days-from-civil).
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = std::int64_t{era} * 146097 + doe - 719468;
    const std::int64_t daysFrom1904 = daysFrom1970 + 24107;
    return static_cast<std::uint64_t>(daysFrom1904 * 86400 + hour * 3600 + minute * 60 + second);
}

Bytes BytesOf(std::string_view text) {
    Bytes bytes;
    for (const char c : text) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tavorel::testing
