#pragma once

// A photo's own date read straight from the few bytes that hold it, for the files cameras write
// most: a JPEG's EXIF segment, and the TIFF structure of TIFF files and of the camera RAW files
// built on it (DNG, CR2, NEF, ARW, PEF, ORF...). The metadata libraries read a JPEG's whole EXIF
// block, its maker's note of hundreds of entries included, to give one date of it.
//
// Strict: a date is given only where the file is laid out as the libraries expect and holds a
// date they would read the same; anything else (another container, a directory out of its
// bounds, a date of another type, a tag twice, no EXIF date, an XMP date to look for) is left
// to them, so that what the user sees never depends on which reader read the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/time/capture_date.h"

namespace tavorel {

// A file's bytes at given offsets, as the reader asks for them.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to into.size() bytes at `offset`, fewer only at the end; nullopt on a failure.
    [[nodiscard]] virtual std::optional<std::size_t> ReadAt(std::uint64_t offset,
                                                            std::span<std::byte> into) = 0;
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
};

class MemoryByteSource final : public ByteSource {
  public:
    explicit MemoryByteSource(std::span<const std::byte> bytes) : bytes_(bytes) {}
    [[nodiscard]] std::optional<std::size_t> ReadAt(std::uint64_t offset,
                                                    std::span<std::byte> into) override;
    [[nodiscard]] std::uint64_t Size() const override { return bytes_.size(); }

  private:
    std::span<const std::byte> bytes_;
};

// EXIF's DateTimeOriginal with its OffsetTimeOriginal, else the first directory's
// DateTimeOriginal, as CaptureDateFromExif reads them. Nullopt where the file must be left to the
// metadata libraries: it says nothing of whether the file has a date. Reads a few kilobytes at
// most, in a few reads, whatever the file claims.
[[nodiscard]] std::optional<CaptureDate> ReadExifDateQuickly(ByteSource& file);

}  // namespace tavorel
