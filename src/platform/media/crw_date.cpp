#include "crw_date.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavorel::media {
namespace {

// The time of taking: seconds of the camera's clock, its zone code, its zone information.
constexpr std::uint16_t kCapturedTime = 0x180e;
// A directory entry's tag: its storage (bits 14-15: 0 for data in the heap), its type (bits
// 11-13: 5 and 6 for a heap of its own) and its number.
constexpr std::uint16_t kStorageBits = 0xc000;
constexpr std::uint16_t kTypeBits = 0x3800;
constexpr std::uint16_t kTagBits = 0x3fff;
constexpr int kDeepest = 4;
constexpr std::uint32_t kMostEntries = 1024;

class Reader {
  public:
    Reader(Exiv2::BasicIo& io, bool littleEndian) : io_(io), littleEndian_(littleEndian) {}

    std::optional<std::vector<Exiv2::byte>> Bytes(std::uint64_t at, std::size_t count) {
        if (at > static_cast<std::uint64_t>(io_.size()) ||
            count > static_cast<std::uint64_t>(io_.size()) - at) {
            return std::nullopt;
        }
        if (io_.seek(static_cast<long>(at), Exiv2::BasicIo::beg) != 0) return std::nullopt;
        std::vector<Exiv2::byte> bytes(count);
        if (io_.read(bytes.data(), static_cast<long>(count)) != static_cast<long>(count)) {
            return std::nullopt;
        }
        return bytes;
    }

    [[nodiscard]] std::uint32_t Number(const std::vector<Exiv2::byte>& bytes, std::size_t at,
                                       int size) const {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const std::size_t index = littleEndian_ ? at + size - 1 - i : at + i;
            value = (value << 8) | bytes[index];
        }
        return value;
    }

    // The captured time in the heap at [start, start + length), or in the heaps it holds.
    std::optional<std::uint32_t> Find(std::uint64_t start, std::uint64_t length, int depth) {
        if (depth > kDeepest || length < 4) return std::nullopt;
        const auto last = Bytes(start + length - 4, 4);
        if (!last) return std::nullopt;
        const std::uint64_t directory = start + Number(*last, 0, 4);
        const auto head = Bytes(directory, 2);
        if (!head) return std::nullopt;
        const std::uint32_t count = Number(*head, 0, 2);
        if (count > kMostEntries) return std::nullopt;
        const auto entries = Bytes(directory + 2, count * 10);
        if (!entries) return std::nullopt;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto tag = static_cast<std::uint16_t>(Number(*entries, i * 10, 2));
            const std::uint32_t size = Number(*entries, i * 10 + 2, 4);
            const std::uint32_t offset = Number(*entries, i * 10 + 6, 4);
            if ((tag & kStorageBits) != 0) continue;
            if (offset > length || size > length - offset) continue;
            if ((tag & kTagBits) == kCapturedTime && size >= 4) {
                const auto value = Bytes(start + offset, 4);
                if (value) return Number(*value, 0, 4);
                continue;
            }
            const int type = (tag & kTypeBits) >> 11;
            if (type == 5 || type == 6) {
                if (const auto found = Find(start + offset, size, depth + 1)) return found;
            }
        }
        return std::nullopt;
    }

  private:
    Exiv2::BasicIo& io_;
    bool littleEndian_;
};

}  // namespace

std::optional<CaptureDate> ReadCrwDate(Exiv2::BasicIo& io) {
    Reader probe(io, true);
    const auto header = probe.Bytes(0, 14);
    if (!header) return std::nullopt;
    const bool littleEndian = (*header)[0] == 'I';
    Reader reader(io, littleEndian);
    const std::uint32_t heapStart = reader.Number(*header, 2, 4);
    const auto size = static_cast<std::uint64_t>(io.size());
    if (heapStart >= size) return std::nullopt;
    const auto seconds = reader.Find(heapStart, size - heapStart, 0);
    // A camera without its clock set counts from zero.
    if (!seconds || *seconds == 0) return std::nullopt;
    // Counted as if in UTC, the count gives the wall clock back as the camera showed it.
    const auto asIfUtc = FileTimeFromUnixSeconds(*seconds);
    if (!asIfUtc) return std::nullopt;
    const auto wallClock = FileTimeToSystemTime(*asIfUtc);
    if (!wallClock) return std::nullopt;
    return CapturedAtWallClock{DateTimeFromSystemTime(*wallClock)};
}

}  // namespace tavorel::media
