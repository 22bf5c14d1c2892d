#pragma once

// A picture's own date through exiv2: EXIF's DateTimeOriginal with its OffsetTimeOriginal,
// else the dates of its XMP.

#include <exiv2/basicio.hpp>
#include <memory>
#include <optional>

#include "core/time/capture_date.h"

namespace tavorel::media {

struct PictureReading {
    std::optional<CaptureDate> date;
    // exiv2 does not know the file as a picture, or knows it as a QuickTime or box-structured
    // (ISO BMFF) file, where an MP4 or a MOV film may be: the film reader is asked next.
    bool mayBeFilm = false;
};

// Every exception of exiv2, and the budget spent, give no date; a box-structured file may still
// be a film.
[[nodiscard]] PictureReading ReadPictureDate(std::unique_ptr<Exiv2::BasicIo> io);

}  // namespace tavorel::media
