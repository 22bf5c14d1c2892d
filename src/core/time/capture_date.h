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

// The field a date was read from, as the preview names it.
enum class CaptureSource {
    Exif,          // the picture's EXIF
    Xmp,           // the picture's XMP, where it has no EXIF date
    FilmMetadata,  // the film's own creation date, with its offset
    FilmHeader,    // the film's movie header, in UTC
};

// An exact instant: the file states its offset from UTC (EXIF's OffsetTimeOriginal) or its
// format keeps UTC (a QuickTime movie header).
struct CapturedAtInstant {
    FILETIME utc;
    CaptureSource source = CaptureSource::Exif;
    friend bool operator==(const CapturedAtInstant&, const CapturedAtInstant&) = default;
};

// The camera's wall clock and nothing more: the instant depends on where it stood, which the
// file does not say, so it is read in the user's own zone on that date.
struct CapturedAtWallClock {
    DateTime local;
    CaptureSource source = CaptureSource::Exif;
    friend bool operator==(const CapturedAtWallClock&, const CapturedAtWallClock&) = default;
};

using CaptureDate = std::variant<CapturedAtInstant, CapturedAtWallClock>;

[[nodiscard]] CaptureSource SourceOf(const CaptureDate& date);
[[nodiscard]] CaptureDate WithSource(CaptureDate date, CaptureSource source);

// EXIF's "YYYY:MM:DD HH:MM:SS" and its offset "+HH:MM" (or empty, when the file has none).
// Cameras also write the date with '/' or '-', or the time without its seconds: any such text
// whose year, month and day come in that order is read. Cameras that do not know the date
// write blanks or zeros: no date. An offset that cannot be read is treated as absent, since
// the wall clock itself is still what the camera showed. A real date that no file time can
// hold (the year 1000) is still a date, the wall clock alone, which no disk will keep.
[[nodiscard]] std::optional<CaptureDate> CaptureDateFromExif(std::string_view dateTime,
                                                             std::string_view offset);

// A UTC time written "YYYY-MM-DDTHH:MM:SS", with any fraction and a final "Z" ignored.
[[nodiscard]] std::optional<CaptureDate> CaptureDateFromUtcText(std::string_view text);

// An ISO 8601 date and time that states its zone, "2019-07-14T11:15:00+0200", "...+02:00",
// "...Z", with any fraction of a second: that exact instant. Without a zone, or with only a
// date, nullopt: such a text does not say when it was.
[[nodiscard]] std::optional<FILETIME> InstantFromIsoText(std::string_view text);

// XMP's dates (exif:DateTimeOriginal, photoshop:DateCreated, xmp:CreateDate), ISO 8601 with
// or without seconds: with its zone an exact instant, without one the wall clock. A date alone
// ("2019-07-14", "2019") says no time of day: nullopt, not a guessed midnight.
[[nodiscard]] std::optional<CaptureDate> CaptureDateFromXmp(std::string_view text);

// Whether a film's creation time can be a real one: encoders and cameras without a clock leave
// zero, the format's first day (1904-01-01) or the Unix one (1970-01-01), and no camera of
// interest filmed before 1990; nor is a film made more than a day after `now`.
[[nodiscard]] bool IsPlausibleFilmTime(FILETIME utc, FILETIME now);

// The file time the rule writes: the instant itself, or the wall clock read in `zone` with the
// offset in force on that date.
[[nodiscard]] std::optional<FILETIME> CaptureDateToUtc(const CaptureDate& date,
                                                       const TimeZone& zone);

}  // namespace tavorel
