#pragma once

// The photo and film dates through the metadata libraries: exiv2 for pictures, libavformat's
// QuickTime demuxer for MP4 and MOV films. Neither ever writes: exiv2 gets an input that
// refuses writes, libavformat one without a write callback.

#include <chrono>
#include <cstdint>

#include "core/services/capture_date_reader.h"

namespace tavorel {

// What one file may cost each library before it is given up as having no date (a file that
// both read, an MP4, may cost twice this). A camera's RAW file is tens of megabytes and its
// metadata a few kilobytes near the start; a film's movie header, with the tables of every
// frame, a few megabytes of a long film: a file that needs more is no camera's.
struct MediaReadLimits {
    std::uint64_t bytes = 64ull << 20;
    std::chrono::milliseconds time{2000};
    // exiv2 parses a TIFF-structured file whole, read into memory and charged to `bytes` (the
    // quick reader, a few kilobytes of it): beyond this size a file is read as a film only.
    std::uint64_t largestPicture = 1ull << 30;
};

// Which readers read a file: the quick reader of EXIF dates first (core/time/exif_date_bytes.h),
// the libraries for what it leaves; or the libraries alone, which the tests set beside it.
enum class MediaReaders { QuickFirst, LibrariesOnly };

class MediaCaptureDateReader final : public CaptureDateReader {
  public:
    explicit MediaCaptureDateReader(MediaReadLimits limits = {},
                                    MediaReaders readers = MediaReaders::QuickFirst)
        : limits_(limits), readers_(readers) {}

    // Safe to call from several threads at once. Turns exiv2's reader of HEIF, AVIF and CR3
    // on, and both libraries' console messages off, at the first call.
    [[nodiscard]] std::optional<CaptureDate> ReadFile(const std::string& path) const override;
    [[nodiscard]] std::optional<CaptureDate> ReadBytes(
        std::span<const std::byte> bytes) const override;

  private:
    MediaReadLimits limits_;
    MediaReaders readers_;
};

}  // namespace tavorel
