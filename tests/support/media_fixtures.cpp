/*
 * Builds small media files in memory, each carrying a chosen capture date where its format keeps
 * one, and can write them to disk. Inner blocks are made first and then wrapped, because PNG,
 * RIFF, JPEG and the box formats put a length before the content. Where an offset must be written
 * ahead of what it points at, it is either computed from fixed sizes (TiffBlock, HeicWithExif) or
 * left as zero and patched later (CameraExif). The pictures and films are shells: their headers
 * and metadata are laid out, with filler or nothing for the picture data.
 */
#include "media_fixtures.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace tavorel::testing {
namespace {

// Appends numbers in the byte order chosen at construction. Formats are nested by filling one
// writer, taking its bytes and appending them to another, so an inner block may use a different
// order from its container.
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
    // The high half goes first whatever the byte order, so this suits big-endian writers; the film
    // header that uses it is one.
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value >> 32));
        U32(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
    }
    void Text(std::string_view text) {
        // Goes through unsigned char so that bytes above 0x7F keep their value.
        for (const char c : text) U8(static_cast<unsigned char>(c));
    }
    void Append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    // Moves the bytes out, so the writer is finished with once this is called.
    [[nodiscard]] Bytes Take() { return std::move(bytes_); }

  private:
    bool bigEndian_;
    Bytes bytes_;
};

// TIFF's codes for the type of an entry's value.
constexpr unsigned kShort = 3;
constexpr unsigned kAscii = 2;
constexpr unsigned kLong = 4;

// A TIFF structure: a first directory with a 1x1 picture's size and the pointer to the EXIF
// directory, which holds the date and its offset as NUL-ended ASCII after it.
// RAW formats built on TIFF change its magic number (Olympus) or put a marker of their own
// between the header and the first directory (Canon's CR2).
Bytes TiffBlock(bool bigEndian, std::string_view dateTime, std::string_view offset,
                std::uint16_t magic = 42, std::string_view marker = {}) {
    Writer w(bigEndian);
    w.Text(bigEndian ? "MM" : "II");
    w.U16(magic);
    // Offsets in a TIFF structure count from its first byte. The header takes 8, so an eight-byte
    // marker moves the first directory to 16.
    const auto firstAt = static_cast<std::uint32_t>(8 + marker.size());
    w.U32(firstAt);
    w.Text(marker);
    constexpr std::uint32_t kFirstEntries = 3;
    // Past the entry count, the entries of 12 bytes and the four-byte link to a next directory: 8
    // + 2 + 36 + 4 = 50 without a marker. `kFirstEntries` must match the entries written below.
    const std::uint32_t exifAt = firstAt + 2 + kFirstEntries * 12 + 4;
    w.U16(kFirstEntries);
    // A two-byte value stands at the start of the four-byte field, in either byte order, hence the
    // zero after it.
    w.U16(0x0100), w.U16(kShort), w.U32(1), w.U16(1), w.U16(0);  // width
    w.U16(0x0101), w.U16(kShort), w.U32(1), w.U16(1), w.U16(0);  // height
    w.U16(0x8769), w.U16(kLong), w.U32(1), w.U32(exifAt);        // the EXIF directory
    w.U32(0);

    const std::uint32_t exifEntries = offset.empty() ? 1 : 2;
    // Where the texts begin. With an offset and no marker that is 50 + 2 + 24 + 4 = 80; a date of
    // 19 characters and its NUL fill 20 bytes, so the offset's text lies at 100.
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
    // The texts must follow in this order, each with its NUL, because the entries above already
    // say where they are.
    w.Text(dateTime);
    w.U8(0);
    if (!offset.empty()) {
        w.Text(offset);
        w.U8(0);
    }
    return w.Take();
}

// Wraps a payload as a box: its size, then its type. The size includes these 8 bytes, so an empty
// box says 8. `type` must be four bytes long, or the size no longer agrees with the content.
Bytes Box(std::string_view type, const Bytes& payload) {
    Writer w(true);
    w.U32(static_cast<std::uint32_t>(8 + payload.size()));
    w.Text(type);
    w.Append(payload);
    return w.Take();
}

// PNG's chunk check: CRC-32 (ISO 3309) over the type and the data.
std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The check covers the type and the data but not the length, which is why those two are joined
// apart first. The length counts the data alone.
void PngChunk(Writer& png, std::string_view type, const Bytes& data) {
    Writer chunk(true);
    chunk.Text(type);
    chunk.Append(data);
    Bytes typeAndData = chunk.Take();
    png.U32(static_cast<std::uint32_t>(data.size()));
    png.Append(typeAndData);
    png.U32(Crc32(typeAndData, 0));
}

void RiffChunk(Writer& riff, std::string_view type, const Bytes& data) {
    riff.Text(type);
    riff.U32(static_cast<std::uint32_t>(data.size()));
    riff.Append(data);
    // RIFF chunks start at even positions. The padding byte is not part of the size written above:
    // 5 bytes of data are recorded as 5 and take 6.
    if (data.size() % 2 != 0) riff.U8(0);
}

// A box whose payload starts with a version in the top byte and flags in the other three: 2u << 24
// is version 2 without flags.
Bytes FullBox(std::string_view type, std::uint32_t versionAndFlags, const Bytes& payload) {
    Writer w(true);
    w.U32(versionAndFlags);
    w.Append(payload);
    return Box(type, w.Take());
}

// Big-endian bytes, with offsets patched once what they point at is laid out.
class Out {
  public:
    void U8(unsigned v) { bytes.push_back(static_cast<std::byte>(v & 0xFF)); }
    void U16(unsigned v) { U8(v >> 8), U8(v); }
    void U32(std::uint32_t v) { U16(v >> 16), U16(v & 0xFFFF); }
    // Writes exactly `length` bytes, cutting a longer text and filling a shorter one with zeros.
    // "Canon" with 6 gives the five letters and a NUL.
    void Text(std::string_view text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) U8(i < text.size() ? text[i] : 0);
    }
    void Fill(std::size_t count, unsigned value) {
        bytes.insert(bytes.end(), count, static_cast<std::byte>(value));
    }
    // Overwrites four bytes already written, highest first; it does not make the block grow.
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
    // The count is in values of the given type, not in bytes. The zero written last is the field
    // whose position is returned.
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
Bytes CameraExif(std::string_view date, std::string_view zone) {
    // Decides three things that must agree: the number of entries, whether the zone's entry is
    // written, and whether its text follows.
    const bool withOffset = !zone.empty();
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
    // The link to the second directory, kept so that it can be patched once the thumbnail's
    // directory has a place.
    const std::size_t next = t.size();
    t.U32(0);
    // Each value is placed the same way: the entry is pointed at the present end, then the text is
    // appended there. The order matters, as `size()` must be read before the text is added.
    // Offsets count from the start of `t`, which holds nothing but the TIFF structure.
    t.PatchU32(make, static_cast<std::uint32_t>(t.size())), t.Text("Canon", 6);
    // Twenty characters, filled with two NULs to the 22 bytes the entry declares.
    t.PatchU32(model, static_cast<std::uint32_t>(t.size())), t.Text("Canon EOS 5D Mark IV", 22);
    t.PatchU32(when, static_cast<std::uint32_t>(t.size())), t.Text(date, 20);
    t.PatchU32(software, static_cast<std::uint32_t>(t.size())), t.Text("Firmware 1.2", 12);
    // The EXIF directory.
    t.PatchU32(exif, static_cast<std::uint32_t>(t.size()));
    // Sensitivity, date and note, and the zone's entry when there is one.
    t.U16(withOffset ? 4 : 3);
    InlineShort(t, 0x8827, 400);
    const std::size_t original = Entry(t, 0x9003, 2, 20);
    // The 0 is a filler for the case without a zone, where the patch further down is skipped.
    const std::size_t offset = withOffset ? Entry(t, 0x9011, 2, 7) : 0;
    constexpr int kNoteEntries = 28;
    constexpr int kNoteShorts = 90;
    // The note's full length, needed before it is written: 2 + 336 + 4 for its directory and 28 *
    // 90 * 2 = 5040 for the arrays, 5382 bytes in all. It holds only while the loops below write
    // just that.
    const std::uint32_t noteSize = 2 + kNoteEntries * 12 + 4 + kNoteEntries * kNoteShorts * 2;
    const std::size_t note = Entry(t, 0x927C, 7, noteSize);
    t.U32(0);
    t.PatchU32(original, static_cast<std::uint32_t>(t.size())), t.Text(date, 20);
    if (withOffset) t.PatchU32(offset, static_cast<std::uint32_t>(t.size())), t.Text(zone, 7);
    // The maker's note: arrays of the camera's settings, each pointed at from its directory.
    t.PatchU32(note, static_cast<std::uint32_t>(t.size()));
    t.U16(kNoteEntries);
    std::vector<std::size_t> arrays;
    // Tags run from 1 to 28. The positions are kept because the arrays can be placed only after
    // the whole directory.
    for (int i = 0; i < kNoteEntries; ++i) arrays.push_back(Entry(t, 0x0001 + i, 3, kNoteShorts));
    t.U32(0);
    for (std::size_t at : arrays) {
        // This offset, too, counts from the start of the TIFF structure and not from the note's.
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
    // The start and end markers take four bytes, so the filler is 15,996 bytes and the whole
    // matches the declared `kThumb`.
    t.U8(0xFF), t.U8(0xD8), t.Fill(kThumb - 4, 0x33), t.U8(0xFF), t.U8(0xD9);
    return t.bytes;
}

// The length counts its own two bytes but not the marker. It is a 16-bit field, so a body may hold
// at most 65,533 bytes.
void Segment(Out& out, unsigned marker, const Bytes& body) {
    out.U8(0xFF), out.U8(marker), out.U16(static_cast<unsigned>(body.size() + 2));
    out.bytes.insert(out.bytes.end(), body.begin(), body.end());
}

}  // namespace

// A PNG of signature, header, EXIF chunk and end, with no picture data between them.
Bytes PngWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    Writer png(true);
    png.U32(0x89504E47), png.U32(0x0D0A1A0A);
    Writer header(true);
    // One pixel by one, 8 bits a sample, colour type 2 (RGB), then the default compression, filter
    // and interlace.
    header.U32(1), header.U32(1), header.U8(8), header.U8(2), header.U8(0), header.U8(0),
        header.U8(0);
    PngChunk(png, "IHDR", header.Take());
    PngChunk(png, "eXIf", TiffBlock(true, dateTimeOriginal, offsetTimeOriginal));
    PngChunk(png, "IEND", Bytes{});
    return png.Take();
}

// A WebP with its extended header and an EXIF chunk, but no picture chunk. RIFF is little-endian,
// and the TIFF block inside is written the same way.
Bytes WebpWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    Writer chunks(false);
    Writer extended(false);
    extended.U8(0x08);  // an EXIF chunk follows
    extended.U8(0), extended.U8(0), extended.U8(0);
    extended.U8(0), extended.U8(0), extended.U8(0);  // width - 1
    extended.U8(0), extended.U8(0), extended.U8(0);  // height - 1
    RiffChunk(chunks, "VP8X", extended.Take());
    RiffChunk(chunks, "EXIF", TiffBlock(false, dateTimeOriginal, offsetTimeOriginal));
    const Bytes body = chunks.Take();
    Writer webp(false);
    webp.Text("RIFF");
    // The RIFF size leaves out the eight bytes before it ends but includes the four of "WEBP".
    webp.U32(static_cast<std::uint32_t>(4 + body.size()));
    webp.Text("WEBP");
    webp.Append(body);
    return webp.Take();
}

Bytes HeicWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    Writer ftyp(true);
    ftyp.Text("heic"), ftyp.U32(0), ftyp.Text("mif1"), ftyp.Text("heic");
    const Bytes fileType = Box("ftyp", ftyp.Take());

    // The Exif item as HEIF keeps it: the offset of the TIFF header past "Exif\0\0", then both.
    Writer item(true);
    // Without a date the item stays empty, and the rest of the function turns it into an item of
    // type "hvc1" with one byte of data: a HEIC with nothing of EXIF in it.
    if (!dateTimeOriginal.empty()) {
        // The number of bytes to skip after this field to reach the TIFF header, the length of the
        // text that follows.
        item.U32(6);
        item.Text(std::string_view("Exif\0\0", 6));
        item.Append(TiffBlock(true, dateTimeOriginal, offsetTimeOriginal));
    }
    const Bytes exif = item.Take();

    Writer handler(true);
    handler.U32(0), handler.Text("pict"), handler.U32(0), handler.U32(0), handler.U32(0),
        handler.U8(0);
    Writer entry(true);
    // Item 1, unprotected, its type, and an empty name ended by its NUL.
    entry.U16(1), entry.U16(0), entry.Text(exif.empty() ? "hvc1" : "Exif"), entry.U8(0);
    Writer items(true);
    items.U16(1);
    items.Append(FullBox("infe", 2u << 24, entry.Take()));
    const Bytes handlerBox = FullBox("hdlr", 0, handler.Take());
    const Bytes itemInfo = FullBox("iinf", 0, items.Take());
    // The location box's size is fixed (one item, one extent, 4-byte offsets and lengths), so
    // the data's place is known before it is written.
    constexpr std::size_t kLocationBoxSize = 8 + 4 + 2 + 2 + 14;
    // The meta box's header and version, then its three children. The sum must follow what is
    // appended to `meta` below, since the data's place rests on it.
    const std::size_t metaSize = 8 + 4 + handlerBox.size() + itemInfo.size() + kLocationBoxSize;
    // The last 8 step over the header of the "mdat" box, so the offset, counted from the start of
    // the file, lands on the item's first byte.
    const auto dataAt = static_cast<std::uint32_t>(fileType.size() + metaSize + 8);
    Writer location(true);
    // Each half-byte gives a field's width: 4 for offsets, 4 for lengths, and 0 for the base
    // offset, which is therefore not written.
    location.U8(0x44), location.U8(0x00), location.U16(1);
    location.U16(1), location.U16(0), location.U16(1), location.U32(dataAt),
        location.U32(static_cast<std::uint32_t>(exif.empty() ? 1 : exif.size()));
    Writer meta(true);
    meta.Append(handlerBox);
    meta.Append(itemInfo);
    meta.Append(FullBox("iloc", 0, location.Take()));

    Writer heic(true);
    heic.Append(fileType);
    heic.Append(FullBox("meta", 0, meta.Take()));
    heic.Append(Box("mdat", exif.empty() ? Bytes{std::byte{0}} : exif));
    return heic.Take();
}

// A JPEG with the blocks a camera writes ahead of its picture, in the order of a real file, then
// `pictureBytes` of filler. Its size can thus be set freely while the metadata stays near the
// start.
Bytes CameraJpeg(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal,
                 std::size_t pictureBytes) {
    Out out;
    out.U8(0xFF), out.U8(0xD8);
    Out app1;
    // The length of 6 adds the two NULs that end the EXIF signature.
    app1.Text("Exif", 6);
    const Bytes exif = CameraExif(dateTimeOriginal, offsetTimeOriginal);
    app1.bytes.insert(app1.bytes.end(), exif.begin(), exif.end());
    Segment(out, 0xE1, app1.bytes);
    // A colour profile's header (its size, "acsp" where readers check it) and no tag.
    constexpr std::uint32_t kProfile = 3144;
    Out profile;
    // Eleven letters and a NUL, then piece 1 of 1.
    profile.Text("ICC_PROFILE", 12), profile.U8(1), profile.U8(1);
    profile.U32(kProfile), profile.Text("lcms", 4), profile.U32(0x02100000);
    profile.Text("mntr", 4), profile.Text("RGB ", 4), profile.Text("XYZ ", 4), profile.Fill(12, 0);
    // "acsp" stands at byte 36 of the profile. The 40 bytes up to its end and this filler add up
    // to the declared 3144.
    profile.Text("acsp", 4), profile.Fill(kProfile - 40, 0);
    Segment(out, 0xE2, profile.bytes);
    Out tables;
    // Filler that stands in for both kinds of table; nothing in it can be decoded.
    tables.Fill(130, 0x01);
    Segment(out, 0xDB, tables.bytes);  // quantisation tables
    Segment(out, 0xC4, tables.bytes);  // Huffman tables
    Out frame;
    // 8 bits a sample, 4000 lines of 6000 pixels, and a single component.
    frame.U8(8), frame.U16(4000), frame.U16(6000), frame.U8(1), frame.U8(1), frame.U8(0x11),
        frame.U8(0);
    Segment(out, 0xC0, frame.bytes);
    Out scan;
    scan.U8(1), scan.U8(1), scan.U8(0), scan.U8(0), scan.U8(63), scan.U8(0);
    Segment(out, 0xDA, scan.bytes);
    // The filler holds no 0xFF, so no marker can appear in it before the real end.
    out.Fill(pictureBytes, 0x55);
    out.U8(0xFF), out.U8(0xD9);
    return out.bytes;
}

// The EXIF segment alone between the start and the end of the image.
Bytes JpegWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    const Bytes tiff = TiffBlock(true, dateTimeOriginal, offsetTimeOriginal);
    Writer w(true);
    w.U16(0xFFD8);
    w.U16(0xFFE1);
    // The length field itself, the EXIF signature, then the TIFF block.
    w.U16(static_cast<unsigned>(2 + 6 + tiff.size()));
    w.Text(std::string_view("Exif\0\0", 6));
    w.Append(tiff);
    w.U16(0xFFD9);
    return w.Take();
}

// Puts one XMP property in a JPEG, after an EXIF segment when a date is given, so that a test can
// set the two against each other. The property needs one of the prefixes declared in the packet
// (exif, photoshop, xmp), and neither it nor the value is escaped, so they must be fit to stand in
// an XML attribute.
Bytes JpegWithXmp(std::string_view property, std::string_view value,
                  std::string_view dateTimeOriginal) {
    const std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\""
        " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\""
        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" " +
        std::string(property) + "=\"" + std::string(value) +
        "\"/></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // The 29 takes in the NUL that separates the name from the packet.
    const std::string_view xmpName("http://ns.adobe.com/xap/1.0/\0", 29);
    Writer w(true);
    w.U16(0xFFD8);
    if (!dateTimeOriginal.empty()) {
        const Bytes tiff = TiffBlock(true, dateTimeOriginal, {});
        w.U16(0xFFE1);
        w.U16(static_cast<unsigned>(2 + 6 + tiff.size()));
        w.Text(std::string_view("Exif\0\0", 6));
        w.Append(tiff);
    }
    w.U16(0xFFE1);
    w.U16(static_cast<unsigned>(2 + xmpName.size() + packet.size()));
    w.Text(xmpName);
    w.Text(packet);
    w.U16(0xFFD9);
    return w.Take();
}

Bytes JpegWithoutExif() {
    Writer w(true);
    w.U16(0xFFD8);
    w.U16(0xFFE0);
    // The segment's length: 2 for this field, 5 for the name and 9 for the rest.
    w.U16(16);
    w.Text(std::string_view("JFIF\0", 5));
    w.U16(0x0101), w.U8(0), w.U16(1), w.U16(1), w.U16(0);
    w.U16(0xFFD9);
    return w.Take();
}

Bytes TiffWithExif(std::string_view dateTimeOriginal, std::string_view offsetTimeOriginal) {
    return TiffBlock(false, dateTimeOriginal, offsetTimeOriginal);
}

// The eight-byte marker goes between the header and the first directory, which then starts at 16.
Bytes Cr2WithExif(std::string_view dateTimeOriginal) {
    // "CR", its version 2.0, and where its RAW directory would be.
    return TiffBlock(false, dateTimeOriginal, {}, 42, std::string_view("CR\x02\0\0\0\0\0", 8));
}

// The same little-endian block under another magic number; only those two bytes differ from a
// plain TIFF with no offset.
Bytes OrfWithExif(std::string_view dateTimeOriginal) {
    return TiffBlock(false, dateTimeOriginal, {}, 0x4f52);
}

// Lays out two nested heaps, each with its data first, then its directory, then four bytes that
// say where that directory starts. A reader therefore works back from the end. `seconds` is stored
// as it comes.
Bytes CrwWithCapturedTime(std::uint32_t seconds) {
    // The picture's properties, a heap of their own: the captured time (the seconds, a zone
    // code and zone information), then the heap's directory and where it starts.
    Writer properties(false);
    properties.U32(seconds), properties.U32(0), properties.U32(0);
    properties.U16(1);
    // The record's type, its 12 bytes and its place, 0, counted from the start of this inner heap.
    properties.U16(0x180e), properties.U32(12), properties.U32(0);
    // The directory starts after the 12 bytes of the record. With its 2 + 10 bytes and this field,
    // the inner heap is 28 bytes long.
    properties.U32(12);
    const Bytes heap = properties.Take();
    Writer crw(false);
    crw.Text("II");
    // The header's length, where the outer heap starts: 2 + 4 + 8 + 12 = 26. Offsets in the outer
    // directory count from there.
    crw.U32(26);
    crw.Text("HEAPCCDR");
    crw.U32(0x00010002), crw.U32(0), crw.U32(0);
    crw.Append(heap);
    crw.U16(1);
    crw.U16(0x300a), crw.U32(static_cast<std::uint32_t>(heap.size())), crw.U32(0);
    // The outer directory comes straight after the inner heap, so the heap's size is also its
    // place.
    crw.U32(static_cast<std::uint32_t>(heap.size()));
    return crw.Take();
}

// The film with a date in its header alone: the two empty texts leave out the metadata and user
// data boxes.
Bytes FilmWithCreationTime(std::uint64_t secondsSince1904, int headerVersion,
                           std::string_view brand, std::size_t moviePadding) {
    return FilmWithDates(secondsSince1904, {}, {}, headerVersion, brand, moviePadding);
}

// Writes a film with up to three dates: in the movie header, in QuickTime's metadata and in a user
// data text. An empty text leaves its box out, so a test can choose which dates a reader finds.
// There is no track and the media box is empty.
Bytes FilmWithDates(std::uint64_t secondsSince1904, std::string_view quickTimeCreationDate,
                    std::string_view day, int headerVersion, std::string_view brand,
                    std::size_t moviePadding) {
    Writer ftyp(true);
    ftyp.Text(brand);
    ftyp.U32(0x200);
    ftyp.Text(brand);
    ftyp.Text("mp41");

    Writer mvhd(true);
    // The version is the top byte of this field; the flags stay zero.
    mvhd.U32(static_cast<std::uint32_t>(headerVersion) << 24);
    if (headerVersion == 1) {
        // Version 1 has 64-bit times and duration, any other is written here with 32-bit ones. The
        // same moment serves as creation and modification; 5000 units at 1000 a second make five
        // seconds.
        mvhd.U64(secondsSince1904), mvhd.U64(secondsSince1904), mvhd.U32(1000), mvhd.U64(5000);
    } else {
        // Keeps the low 32 bits, so a later moment than 4,294,967,295 seconds needs version 1.
        const auto seconds = static_cast<std::uint32_t>(secondsSince1904);
        mvhd.U32(seconds), mvhd.U32(seconds), mvhd.U32(1000), mvhd.U32(5000);
    }
    mvhd.U32(0x00010000);  // rate 1.0
    mvhd.U16(0x0100);      // volume 1.0
    for (int i = 0; i < 10; ++i) mvhd.U8(0);
    // The identity matrix: the first ones are 1.0 with 16 fraction bits, the last is 1.0 with 30.
    for (const std::uint32_t m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
        mvhd.U32(m);
    }
    for (int i = 0; i < 6; ++i) mvhd.U32(0);
    mvhd.U32(2);  // next track

    Writer film(true);
    film.Append(Box("ftyp", ftyp.Take()));
    Bytes movie = Box("mvhd", mvhd.Take());
    if (moviePadding > 0) {
        // Pushes the metadata away from the movie header by the padding and the 8 bytes of its
        // box.
        const Bytes padding = Box("free", Bytes(moviePadding, std::byte{0}));
        movie.insert(movie.end(), padding.begin(), padding.end());
    }
    const auto append = [&movie](const Bytes& box) {
        movie.insert(movie.end(), box.begin(), box.end());
    };
    if (!quickTimeCreationDate.empty()) {
        // QuickTime's metadata: a handler "mdta", the keys, then the list of values by key.
        Writer handler(true);
        handler.U32(0);
        handler.Text("mdta");
        for (int i = 0; i < 3; ++i) handler.U32(0);
        handler.U8(0);
        Writer keys(true);
        keys.U32(1);
        const std::string_view key = "com.apple.quicktime.creationdate";
        // A key's size includes this field and the "mdta" after it: 8 + 32 = 40.
        keys.U32(static_cast<std::uint32_t>(8 + key.size()));
        keys.Text("mdta");
        keys.Text(key);
        Writer data(true);
        data.U32(1);  // UTF-8
        data.U32(0);  // no locale
        data.Text(quickTimeCreationDate);
        Writer firstKey(true);
        firstKey.Append(Box("data", data.Take()));
        Writer item(true);
        // Written by hand because the place of a box's type holds the key's number here, counted
        // from 1, and not four letters.
        item.U32(static_cast<std::uint32_t>(8 + firstKey.size()));
        item.U32(1);  // the first key
        item.Append(firstKey.Take());
        Writer meta(true);
        meta.Append(FullBox("hdlr", 0, handler.Take()));
        meta.Append(FullBox("keys", 0, keys.Take()));
        meta.Append(Box("ilst", item.Take()));
        // A plain box: QuickTime's "meta" has no version field, unlike the one in HeicWithExif.
        append(Box("meta", meta.Take()));
    }
    if (!day.empty()) {
        // A user data text: its length, its language, the text.
        Writer text(true);
        text.U16(static_cast<unsigned>(day.size()));
        text.U16(0x55C4);  // undetermined
        text.Text(day);
        // The literal is split because "d" and "a" are hexadecimal digits and would be read as
        // part of the escape.
        append(Box("udta", Box("\xA9"
                               "day",
                               text.Take())));
    }
    film.Append(Box("moov", movie));
    film.Append(Box("mdat", Bytes{}));
    return film.Take();
}

std::uint64_t QuickTimeSeconds(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1904-01-01, proleptic Gregorian (Howard Hinnant's days-from-civil).
    const int y = year - (month <= 2 ? 1 : 0);
    // Years run from March here, so that a leap day comes last. The division rounds towards zero,
    // which is right as long as `y` is not negative.
    const int era = y / 400;
    const int yoe = y - era * 400;
    // The day in a year that starts on 1 March: March counts as month 0, January as 10 and
    // February as 11.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = std::int64_t{era} * 146097 + doe - 719468;
    // There are 24,107 days from 1904 to 1970. For 1904-01-01, `y` is 1903, `era` 4, `yoe` 303,
    // `doy` 306 and `doe` 110,973, which makes -24,107 from 1970 and 0 here.
    const std::int64_t daysFrom1904 = daysFrom1970 + 24107;
    // No zone is applied. A moment before 1904 is negative and would wrap to a huge unsigned
    // number.
    return static_cast<std::uint64_t>(daysFrom1904 * 86400 + hour * 3600 + minute * 60 + second);
}

// Copies the whole view, NULs included, so a caller with NULs in a literal must give its length.
Bytes BytesOf(std::string_view text) {
    Bytes bytes;
    for (const char c : text) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    // Replaces a file already there, and binary mode keeps Windows from turning line feeds into
    // two bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed opening leaves the stream in error as well, so this one check covers both steps.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tavorel::testing
