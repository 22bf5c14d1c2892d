#pragma once

// A film's own date through libavformat's QuickTime demuxer (MP4, MOV, M4V, 3GP): the creation
// date the film's metadata states with its offset (a phone's local time), else the creation
// time of its movie header, in UTC; never a placeholder an encoder or a camera without a clock
// leaves there (zero, 1904, 1970, any time before 1990), nor a time more than a day ahead.

#include <cstddef>
#include <optional>
#include <span>

#include "core/time/capture_date.h"
#include "media_file.h"
#include "read_budget.h"

namespace tavorel::media {

[[nodiscard]] std::optional<CaptureDate> ReadFilmDate(MediaFile& file, ReadBudget& budget);
[[nodiscard]] std::optional<CaptureDate> ReadFilmDate(std::span<const std::byte> bytes,
                                                      ReadBudget& budget);

}  // namespace tavorel::media
