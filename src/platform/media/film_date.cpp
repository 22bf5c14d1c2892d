#include "film_date.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace tavorel::media {
namespace {

// The bytes libavformat reads through: a file or memory, charged to the budget.
struct Source {
    // When null, `bytes` is read instead.
    MediaFile* file = nullptr;
    std::span<const std::byte> bytes;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    ReadBudget* budget = nullptr;

    std::optional<std::size_t> ReadAt(std::uint64_t at, std::uint8_t* into, std::size_t count) {
        if (file != nullptr) return file->ReadAt(at, into, count);
        // Also keeps the subtraction below from wrapping round when a seek went past the end.
        if (at >= bytes.size()) return 0;
        const std::size_t n = std::min<std::uint64_t>(count, bytes.size() - at);
        std::memcpy(into, bytes.data() + at, n);
        return n;
    }
};

std::uint64_t BigEndian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Seconds from 1601-01-01 to 1904-01-01, where QuickTime counts from.
constexpr std::int64_t kSecondsFrom1601To1904 = kSecondsFrom1601To1970 - 2'082'844'800;

int ReadPacket(void* opaque, std::uint8_t* into, int count) {
    auto& source = *static_cast<Source*>(opaque);
    if (count <= 0) return 0;
    // The full request is charged before reading, even if fewer bytes then arrive.
    if (!source.budget->Spend(static_cast<std::uint64_t>(count))) return AVERROR_EXIT;
    const auto got = source.ReadAt(source.position, into, static_cast<std::size_t>(count));
    if (!got) return AVERROR(EIO);
    // libavformat wants the end reported as AVERROR_EOF, not as a count of 0.
    if (*got == 0) return AVERROR_EOF;
    source.position += *got;
    return static_cast<int>(*got);
}

std::int64_t SeekPacket(void* opaque, std::int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(opaque);
    // A question about the size, not a move: the position stays as it is.
    if ((whence & AVSEEK_SIZE) != 0) return static_cast<std::int64_t>(source.size);
    std::int64_t from = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            from = static_cast<std::int64_t>(source.position);
            break;
        case SEEK_END:
            from = static_cast<std::int64_t>(source.size);
            break;
        default:
            return AVERROR(EINVAL);
    }
    // `from` is never negative, so only the upper side can overflow; a negative sum is caught
    // below.
    if (offset > INT64_MAX - from) return AVERROR(EINVAL);
    const std::int64_t target = from + offset;
    if (target < 0) return AVERROR(EINVAL);
    source.position = static_cast<std::uint64_t>(target);
    return target;
}

// libavformat asks between its steps, whether it reads or not.
int Interrupted(void* opaque) { return static_cast<Source*>(opaque)->budget->Spent() ? 1 : 0; }

// Frees the buffer through the context, because libavformat may have replaced the one first
// allocated, and avio_context_free does not free it.
struct IoContextFree {
    void operator()(AVIOContext* io) const {
        av_freep(static_cast<void*>(&io->buffer));
        avio_context_free(&io);
    }
};
struct FormatContextClose {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};

// The creation time of the movie header, as written: libavformat gives it only as a date
// from 1970 on, a time before 1970 read as one after it (1904-01-01 00:00:01 as 1970-01-01,
// 1969 as 2036), so that a placeholder cannot be told from a date there. The boxes' sizes lead
// to it: the movie box at the top level, the header among its children.
std::optional<std::uint64_t> MovieHeaderCreationTime(Source& source) {
    constexpr int kMostBoxes = 4096;
    std::uint64_t at = 0;
    std::uint64_t end = source.size;
    bool inMovie = false;
    for (int box = 0; box < kMostBoxes && at + 8 <= end; ++box) {
        std::uint8_t head[16];
        if (!source.budget->Spend(16)) return std::nullopt;
        const auto got = source.ReadAt(at, head, sizeof head);
        if (!got || *got < 8) return std::nullopt;
        std::uint64_t size = BigEndian(head, 4);
        std::uint64_t headSize = 8;
        if (size == 1) {
            if (*got < 16) return std::nullopt;
            size = BigEndian(head + 8, 8);
            headSize = 16;
        } else if (size == 0) {
            size = end - at;
        }
        if (size < headSize || size > end - at) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (!inMovie && type == "moov") {
            inMovie = true;
            end = at + size;
            at += headSize;
            continue;
        }
        if (inMovie && type == "mvhd") {
            std::uint8_t header[12];
            if (size < headSize + sizeof header) return std::nullopt;
            const auto read = source.ReadAt(at + headSize, header, sizeof header);
            if (!read || *read < sizeof header) return std::nullopt;
            return header[0] == 1 ? BigEndian(header + 4, 8) : BigEndian(header + 4, 4);
        }
        at += size;
    }
    return std::nullopt;
}

std::optional<CaptureDate> Read(Source& source) {
    const auto now =
        FileTimeFromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
    if (!now) return std::nullopt;
    // libavformat reads its own buffer's worth at a time; a movie header is near one end.
    constexpr int kBufferSize = 32 * 1024;
    static const AVInputFormat* const quickTime = av_find_input_format("mov");
    if (quickTime == nullptr) return std::nullopt;

    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer == nullptr) return std::nullopt;
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(buffer, kBufferSize, 0, &source, ReadPacket, nullptr, SeekPacket));
    if (!io) {
        av_free(buffer);
        return std::nullopt;
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (opened == nullptr) return std::nullopt;
    opened->pb = io.get();
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    opened->interrupt_callback = AVIOInterruptCB{Interrupted, &source};
    // On failure libavformat frees the context itself.
    if (avformat_open_input(&opened, "", quickTime, nullptr) != 0) return std::nullopt;
    const std::unique_ptr<AVFormatContext, FormatContextClose> format(opened);

    // The film's own date with its offset, as phones write it, before the header's UTC.
    for (const char* key : {"com.apple.quicktime.creationdate", "date"}) {
        const AVDictionaryEntry* entry = av_dict_get(format->metadata, key, nullptr, 0);
        if (entry == nullptr || entry->value == nullptr) continue;
        const auto instant = InstantFromIsoText(entry->value);
        if (instant && IsPlausibleFilmTime(*instant, *now)) {
            return CapturedAtInstant{*instant, CaptureSource::FilmMetadata};
        }
    }
    std::optional<FILETIME> header;
    if (const auto raw = MovieHeaderCreationTime(source)) {
        // Seconds since 1904 in UTC, which no file time lies before.
        header = FileTimeFromSecondsSince1601(static_cast<std::int64_t>(
            std::min<std::uint64_t>(*raw, std::uint64_t{1} << 40) + kSecondsFrom1601To1904));
    } else {
        // A header the walk above did not reach (a compressed movie box): libavformat's
        // reading of it, which says nothing of a time before 1970.
        const AVDictionaryEntry* created =
            av_dict_get(format->metadata, "creation_time", nullptr, 0);
        if (created == nullptr || created->value == nullptr) return std::nullopt;
        const auto date = CaptureDateFromUtcText(created->value);
        if (!date) return std::nullopt;
        header = std::get<CapturedAtInstant>(*date).utc;
    }
    if (!header || !IsPlausibleFilmTime(*header, *now)) return std::nullopt;
    return CapturedAtInstant{*header, CaptureSource::FilmHeader};
}

}  // namespace

std::optional<CaptureDate> ReadFilmDate(MediaFile& file, ReadBudget& budget) {
    Source source;
    source.file = &file;
    source.size = file.Size();
    source.budget = &budget;
    return Read(source);
}

std::optional<CaptureDate> ReadFilmDate(std::span<const std::byte> bytes, ReadBudget& budget) {
    Source source;
    source.bytes = bytes;
    source.size = bytes.size();
    source.budget = &budget;
    return Read(source);
}

}  // namespace tavorel::media
