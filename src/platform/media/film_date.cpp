/*
 * Gets a film's creation time by letting libavformat's QuickTime demuxer parse it through
 * callbacks. Both ReadFilmDate overloads fill a Source, over an open file or over bytes in memory,
 * and hand it to Read, which opens the container and looks up one metadata entry. The Source
 * carries the position that ReadPacket and SeekPacket share, and the budget that ReadPacket spends
 * and Interrupted watches. A container that does not open, or has no such entry, gives no date.
 */
#include "film_date.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <cstdio>
#include <cstring>
#include <memory>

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

std::optional<CaptureDate> Read(Source& source) {
    // libavformat reads its own buffer's worth at a time; a movie header is near one end.
    constexpr int kBufferSize = 32 * 1024;
    // Naming the demuxer skips the probing of formats, so no other demuxer gets to parse the file.
    static const AVInputFormat* const quickTime = av_find_input_format("mov");
    if (quickTime == nullptr) return std::nullopt;

    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer == nullptr) return std::nullopt;
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(buffer, kBufferSize, 0, &source, ReadPacket, nullptr, SeekPacket));
    if (!io) {
        // No context has taken the buffer yet, so it is freed by hand here.
        av_free(buffer);
        return std::nullopt;
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (opened == nullptr) return std::nullopt;
    opened->pb = io.get();
    // Marks `pb` as the caller's, so that closing the format leaves it to `io`.
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    opened->interrupt_callback = AVIOInterruptCB{Interrupted, &source};
    // On failure libavformat frees the context itself.
    if (avformat_open_input(&opened, "", quickTime, nullptr) != 0) return std::nullopt;
    // Declared after `io` and so destroyed before it: the format is closed while its input still
    // exists.
    const std::unique_ptr<AVFormatContext, FormatContextClose> format(opened);

    const AVDictionaryEntry* created = av_dict_get(format->metadata, "creation_time", nullptr, 0);
    if (created == nullptr || created->value == nullptr) return std::nullopt;
    return CaptureDateFromUtcText(created->value);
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
