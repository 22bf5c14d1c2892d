#pragma once

// The camera's own clock in a Canon CRW (CIFF) file. The format keeps the moment of taking as
// the camera's wall clock counted in seconds since 1970, which exiv2 turns into a date with the
// machine's own time zone: a photo taken at 17:39 would read 18:39 in Paris and 12:39 in New
// York. The value is read here from the file itself, led by the heaps' directories to it.

#include <exiv2/basicio.hpp>
#include <optional>

#include "core/time/capture_date.h"

namespace tavorel::media {

// `io` is open, over a file exiv2 took for a CRW; nullopt where the file holds no such time.
[[nodiscard]] std::optional<CaptureDate> ReadCrwDate(Exiv2::BasicIo& io);

}  // namespace tavorel::media
