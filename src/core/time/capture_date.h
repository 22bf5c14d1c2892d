#pragma once

// The date at which a photo or a film was taken, as the file itself records it, and how it
// becomes a file time.

#include <optional>
#include <string_view>
#include <variant>

#include "core/time/date_time.h"
#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel {

// An exact instant: the file states its offset from UTC (EXIF's OffsetTimeOriginal) or its
// format keeps UTC (a QuickTime movie header).
struct CapturedAtInstant {
    FILETIME utc;
    friend bool operator==(const CapturedAtInstant&, const CapturedAtInstant&) = default;
};

// The camera's wall clock and nothing more: the instant depends on where it stood, which the
// file does not say, so it is read in the user's own zone on that date.
struct CapturedAtWallClock {
    DateTime local;
    friend bool operator==(const CapturedAtWallClock&, const CapturedAtWallClock&) = default;
};

using CaptureDate = std::variant<CapturedAtInstant, CapturedAtWallClock>;

// EXIF's "YYYY:MM:DD HH:MM:SS" and its offset "+HH:MM" (or empty, when the file has none).
// Cameras that do not know the date write blanks or zeros: no date. An offset that cannot be
// read is treated as absent, since the wall clock itself is still what the camera showed.
[[nodiscard]] std::optional<CaptureDate> CaptureDateFromExif(std::string_view dateTime,
                                                             std::string_view offset);

// A UTC time written "YYYY-MM-DDTHH:MM:SS", with any fraction and a final "Z" ignored.
[[nodiscard]] std::optional<CaptureDate> CaptureDateFromUtcText(std::string_view text);

// The file time the rule writes: the instant itself, or the wall clock read in `zone` with the
// offset in force on that date.
[[nodiscard]] std::optional<FILETIME> CaptureDateToUtc(const CaptureDate& date,
                                                       const TimeZone& zone);

}  // namespace tavorel
