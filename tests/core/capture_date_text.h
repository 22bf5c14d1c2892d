#pragma once

// Capture dates as a test's message spells them, and the UTC file time of a calendar date, for
// the core's rules and the media reader's tests alike.

#include <optional>
#include <string>
#include <variant>

#include "core/time/capture_date.h"
#include "core/time/date_time.h"
#include "core/time/file_time.h"

namespace tavorel::testing {

inline FILETIME Utc(int year, int month, int day, int hour, int minute, int second) {
    return *SystemTimeToFileTime(
        SystemTimeFromDateTime(DateTime{year, month, day, hour, minute, second}));
}

inline const char* SourceName(CaptureSource source) {
    switch (source) {
        case CaptureSource::Exif:
            return "EXIF";
        case CaptureSource::Xmp:
            return "XMP";
        case CaptureSource::FilmMetadata:
            return "film metadata";
        case CaptureSource::FilmHeader:
            return "movie header";
    }
    return "?";
}

// "instant <Unix seconds>" or "wall clock Y-M-D h:m:s", and where the file keeps it when asked.
inline std::string Describe(const std::optional<CaptureDate>& date, bool withSource = false) {
    if (!date) return "no date";
    if (const auto* instant = std::get_if<CapturedAtInstant>(&*date)) {
        std::string text = "instant " + std::to_string(UnixSeconds(instant->utc));
        if (withSource) text += std::string(" from ") + SourceName(instant->source);
        return text;
    }
    const CapturedAtWallClock& wall = std::get<CapturedAtWallClock>(*date);
    const DateTime& v = wall.local;
    std::string text = "wall clock " + std::to_string(v.year) + "-" + std::to_string(v.month) +
                       "-" + std::to_string(v.day) + " " + std::to_string(v.hour) + ":" +
                       std::to_string(v.minute) + ":" + std::to_string(v.second);
    if (withSource) text += std::string(" from ") + SourceName(wall.source);
    return text;
}

}  // namespace tavorel::testing
