#pragma once

// The photo and film dates through the metadata libraries: exiv2 for pictures, libavformat's
// QuickTime demuxer for MP4 and MOV films. Neither ever writes: exiv2 gets an input that
// refuses writes, libavformat one without a write callback.

#include "core/capture_date_reader.h"

namespace tavorel {

class MediaCaptureDateReader final : public CaptureDateReader {
  public:
    // Safe to call from several threads at once. Turns exiv2's reader of HEIF, AVIF and CR3
    // on, and both libraries' console messages off, at the first call.
    [[nodiscard]] std::optional<CaptureDate> ReadFile(const std::string& path) const override;
    [[nodiscard]] std::optional<CaptureDate> ReadBytes(
        std::span<const std::byte> bytes) const override;
};

}  // namespace tavorel
