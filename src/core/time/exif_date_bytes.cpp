#include "core/time/exif_date_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavorel {
namespace {

// What one file may cost: a camera's JPEG needs two or three reads, a RAW file one or two.
constexpr int kMostReads = 24;
constexpr std::size_t kChunk = 16 * 1024;
// A directory of more entries is no camera's: left to the libraries.
constexpr unsigned kMostEntries = 256;
// A date's text is twenty bytes; a longer one is left to the libraries.
constexpr std::uint32_t kLongestText = 64;
// The segments before a JPEG's picture: a handful in a camera's file.
constexpr int kMostSegments = 64;

// The file's bytes through one buffer, refilled from the file where a request lies outside it.
// A span it gives lasts until the next request.
class Window {
  public:
    explicit Window(ByteSource& file) : file_(file), size_(file.Size()) {}

    [[nodiscard]] std::uint64_t Size() const { return size_; }

    [[nodiscard]] const std::byte* Get(std::uint64_t offset, std::size_t count) {
        if (offset > size_ || count > size_ - offset || count > kChunk) return nullptr;
        if (offset >= at_ && offset - at_ + count <= buffer_.size()) {
            return buffer_.data() + (offset - at_);
        }
        if (++reads_ > kMostReads) return nullptr;
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size_ - offset));
        buffer_.resize(std::max(wanted, count));
        const auto got = file_.ReadAt(offset, buffer_);
        if (!got || *got < count) {
            buffer_.clear();
            return nullptr;
        }
        buffer_.resize(*got);
        at_ = offset;
        return buffer_.data();
    }

  private:
    ByteSource& file_;
    std::uint64_t size_;
    std::vector<std::byte> buffer_;
    std::uint64_t at_ = 0;
    int reads_ = 0;
};

unsigned Byte(const std::byte* p) { return std::to_integer<unsigned>(*p); }

std::uint32_t BigEndian16(const std::byte* p) { return Byte(p) << 8 | Byte(p + 1); }

// A TIFF structure in the file: where it starts, its length and its byte order; every offset in
// it counts from its start.
struct Tiff {
    Window& window;
    std::uint64_t start;
    std::uint64_t length;
    bool bigEndian = false;

    [[nodiscard]] std::uint32_t U16(const std::byte* p) const {
        return bigEndian ? BigEndian16(p) : (Byte(p + 1) << 8 | Byte(p));
    }
    [[nodiscard]] std::uint32_t U32(const std::byte* p) const {
        return bigEndian ? (U16(p) << 16 | U16(p + 2)) : (U16(p + 2) << 16 | U16(p));
    }
    [[nodiscard]] const std::byte* Get(std::uint64_t offset, std::size_t count) const {
        if (offset > length || count > length - offset) return nullptr;
        return window.Get(start + offset, count);
    }
};

// One directory entry as the file holds it.
struct Entry {
    std::uint32_t type = 0;
    std::uint32_t count = 0;
    std::array<std::byte, 4> value{};
};

// The entries of the given tags in the directory at `offset`: the first of each, none where
// absent. Nullopt where the directory does not lie whole in the structure, is empty or larger
// than the libraries read, or holds one of the tags twice.
template <std::size_t N>
std::optional<std::array<std::optional<Entry>, N>> FindEntries(
    const Tiff& tiff, std::uint64_t offset, const std::array<std::uint32_t, N>& tags) {
    if (offset < 8) return std::nullopt;
    const std::byte* head = tiff.Get(offset, 2);
    if (head == nullptr) return std::nullopt;
    const std::uint32_t count = tiff.U16(head);
    if (count == 0 || count > kMostEntries) return std::nullopt;
    const std::byte* entries = tiff.Get(offset + 2, std::size_t{count} * 12);
    if (entries == nullptr) return std::nullopt;
    std::array<std::optional<Entry>, N> found;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::byte* e = entries + std::size_t{i} * 12;
        const std::uint32_t tag = tiff.U16(e);
        for (std::size_t t = 0; t < N; ++t) {
            if (tag != tags[t]) continue;
            if (found[t]) return std::nullopt;
            Entry entry{tiff.U16(e + 2), tiff.U32(e + 4), {}};
            std::memcpy(entry.value.data(), e + 8, 4);
            found[t] = entry;
        }
    }
    return found;
}

// Where the directory at `offset` (read whole before) says the next one is, if it says.
std::optional<std::uint32_t> NextDirectory(const Tiff& tiff, std::uint64_t offset) {
    const std::byte* head = tiff.Get(offset, 2);
    if (head == nullptr) return std::nullopt;
    const std::byte* next = tiff.Get(offset + 2 + std::uint64_t{tiff.U16(head)} * 12, 4);
    if (next == nullptr) return std::nullopt;
    return tiff.U32(next);
}

constexpr std::uint32_t kAscii = 2;
constexpr std::uint32_t kLong = 4;

// An ASCII value's text as the libraries give it: up to its first NUL. Nullopt for a value of
// another type, or whose bytes lie outside the structure.
std::optional<std::string> TextOf(const Tiff& tiff, const Entry& entry) {
    if (entry.type != kAscii || entry.count == 0 || entry.count > kLongestText) {
        return std::nullopt;
    }
    std::string text;
    if (entry.count <= 4) {
        text.assign(reinterpret_cast<const char*>(entry.value.data()), entry.count);
    } else {
        const std::uint32_t at = tiff.U32(entry.value.data());
        if (at == 0) return std::nullopt;
        const std::byte* bytes = tiff.Get(at, entry.count);
        if (bytes == nullptr) return std::nullopt;
        text.assign(reinterpret_cast<const char*>(bytes), entry.count);
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

constexpr std::uint32_t kExifDirectory = 0x8769;
constexpr std::uint32_t kDateTimeOriginal = 0x9003;
constexpr std::uint32_t kOffsetTimeOriginal = 0x9011;

// `magics`: the numbers after the byte order that this kind of file may have.
std::optional<CaptureDate> TiffDate(Window& window, std::uint64_t start, std::uint64_t length,
                                    std::initializer_list<std::uint32_t> magics) {
    Tiff tiff{window, start, length};
    const std::byte* header = tiff.Get(0, 8);
    if (header == nullptr) return std::nullopt;
    if (Byte(header) == 'M' && Byte(header + 1) == 'M') {
        tiff.bigEndian = true;
    } else if (!(Byte(header) == 'I' && Byte(header + 1) == 'I')) {
        return std::nullopt;
    }
    const std::uint32_t magic = tiff.U16(header + 2);
    if (std::find(magics.begin(), magics.end(), magic) == magics.end()) return std::nullopt;
    const std::uint32_t first = tiff.U32(header + 4);

    const auto inFirst = FindEntries<2>(tiff, first, {kExifDirectory, kDateTimeOriginal});
    if (!inFirst) return std::nullopt;
    const auto& [exifPointer, firstDate] = *inFirst;
    std::string dateTime;
    std::string offset;
    if (exifPointer) {
        if (exifPointer->type != kLong || exifPointer->count != 1) return std::nullopt;
        const std::uint32_t exif = tiff.U32(exifPointer->value.data());
        // A directory the libraries meet twice (the EXIF one also the next after the first) is
        // read once, as whichever they meet first.
        if (exif == first || NextDirectory(tiff, first) == exif) return std::nullopt;
        const auto inExif = FindEntries<2>(tiff, exif, {kDateTimeOriginal, kOffsetTimeOriginal});
        if (!inExif) return std::nullopt;
        const auto& [date, zone] = *inExif;
        if (date) {
            const auto text = TextOf(tiff, *date);
            if (!text) return std::nullopt;
            dateTime = *text;
        }
        if (zone) {
            const auto text = TextOf(tiff, *zone);
            if (!text) return std::nullopt;
            offset = *text;
        }
    }
    if (dateTime.empty() && firstDate) {
        const auto text = TextOf(tiff, *firstDate);
        if (!text) return std::nullopt;
        dateTime = *text;
    }
    // No EXIF date: the libraries look for one in the XMP.
    if (dateTime.empty()) return std::nullopt;
    return CaptureDateFromExif(dateTime, offset);
}

bool IsStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments of a JPEG up to its picture or its end, as the libraries walk them: each must be
// whole and of a kind they know, the EXIF block the first APP1 segment that says "Exif", before the
// frame, any comment and any Photoshop block (after which the libraries may stop looking). A colour
// profile must be in one piece, claiming no more bytes than its segment holds nor fewer than a
// profile's header: the libraries give up the whole file otherwise.
std::optional<CaptureDate> JpegDate(Window& window) {
    std::uint64_t at = 2;
    std::optional<CaptureDate> date;
    bool exifStillPossible = true;
    for (int segments = 0; segments < kMostSegments; ++segments) {
        const std::byte* head = window.Get(at, 2);
        if (head == nullptr || Byte(head) != 0xFF) return std::nullopt;
        const unsigned marker = Byte(head + 1);
        // The picture, or the file's end: the libraries read no further.
        if (marker == 0xDA || marker == 0xD9) return date;
        head = window.Get(at, 4);
        if (head == nullptr) return std::nullopt;
        const bool known = IsStartOfFrame(marker) || marker == 0xC4 || marker == 0xCC ||
                           marker == 0xDB || marker == 0xDD || (marker >= 0xE0 && marker <= 0xEF);
        if (!known || marker == 0xED) return std::nullopt;
        const std::uint32_t size = BigEndian16(head + 2);
        if (size < 2 || size > window.Size() - at - 2) return std::nullopt;
        if (marker == 0xE1 && !date && exifStillPossible && size >= 8) {
            const std::byte* name = window.Get(at + 4, 6);
            if (name == nullptr) return std::nullopt;
            if (std::memcmp(name, "Exif\0\0", 6) == 0) {
                // Read while its bytes are at hand; the rest of the walk only checks.
                date = TiffDate(window, at + 10, size - 8, {42});
                if (!date) return std::nullopt;
            }
        } else if (marker == 0xE2 && size >= 13) {
            const std::byte* profile = window.Get(at + 4, std::min<std::uint32_t>(size - 2, 18));
            if (profile == nullptr) return std::nullopt;
            if (std::memcmp(profile, "ICC_PROFILE", 11) == 0) {
                // One piece, its size one the libraries accept; a profile in several pieces is
                // left to them.
                if (size < 20) return std::nullopt;
                const bool whole = Byte(profile + 12) == 1 && Byte(profile + 13) == 1;
                const std::uint32_t claimed =
                    BigEndian16(profile + 14) << 16 | BigEndian16(profile + 16);
                if (!whole || claimed < 8 || claimed > size - 16) return std::nullopt;
            }
        }
        if (IsStartOfFrame(marker) || marker == 0xFE) exifStillPossible = false;
        at += 2 + size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> MemoryByteSource::ReadAt(std::uint64_t offset,
                                                    std::span<std::byte> into) {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), bytes_.size() - offset));
    std::memcpy(into.data(), bytes_.data() + offset, count);
    return count;
}

std::optional<CaptureDate> ReadExifDateQuickly(ByteSource& file) {
    Window window(file);
    const std::byte* head = window.Get(0, 12);
    if (head == nullptr) return std::nullopt;
    if (Byte(head) == 0xFF && Byte(head + 1) == 0xD8) return JpegDate(window);
    // Canon's CRW starts with "II" too, but its heap is no TIFF structure: its magic number
    // differs, as do those of the RAW formats read through other structures (Panasonic's RW2).
    // Olympus's ORF changes the number alone.
    return TiffDate(window, 0, window.Size(), {42, 0x4F52});
}

}  // namespace tavorel
