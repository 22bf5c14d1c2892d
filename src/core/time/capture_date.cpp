#include "core/time/capture_date.h"

#include <cstdint>

namespace tavorel {
namespace {

// Reads exactly `count` ASCII digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
}

// "YYYY<d>MM<d>DD<t>HH:MM:SS", the date's separator and the one before the time given.
std::optional<DateTime> ReadDateAndTime(std::string_view text, std::size_t& at, char dateSep,
                                        char timeSep) {
    DateTime v;
    const auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, dateSep)) return std::nullopt;
    const auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, dateSep)) return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day || !Expect(text, at, timeSep)) return std::nullopt;
    const auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':')) return std::nullopt;
    const auto second = Digits(text, at, 2);
    if (!second) return std::nullopt;
    v = DateTime{*year, *month, *day, *hour, *minute, *second};
    // A file time starts in 1601; a camera's clock left at its reset value is no date either.
    if (!IsValidDateTime(v) || v.year < 1601) return std::nullopt;
    return v;
}

// "+HH:MM" or "-HH:MM", in minutes east of UTC; real zones lie within 14 hours of it.
std::optional<int> ReadOffset(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::size_t at = 1;
    const auto hours = Digits(text, at, 2);
    if (!hours || !Expect(text, at, ':')) return std::nullopt;
    const auto minutes = Digits(text, at, 2);
    if (!minutes || *hours > 14 || *minutes > 59) return std::nullopt;
    const int east = *hours * 60 + *minutes;
    return text[0] == '-' ? -east : east;
}

std::optional<FILETIME> WallClockAsFileTime(const DateTime& v) {
    return SystemTimeToFileTime(SystemTimeFromDateTime(v));
}

}  // namespace

std::optional<CaptureDate> CaptureDateFromExif(std::string_view dateTime, std::string_view offset) {
    std::size_t at = 0;
    const auto wallClock = ReadDateAndTime(dateTime, at, ':', ' ');
    if (!wallClock) return std::nullopt;
    // EXIF texts end with NUL; a few writers pad with blanks.
    for (; at < dateTime.size(); ++at) {
        if (dateTime[at] != '\0' && dateTime[at] != ' ') return std::nullopt;
    }
    const auto east = ReadOffset(offset);
    if (!east) return CapturedAtWallClock{*wallClock};
    const auto asIfUtc = WallClockAsFileTime(*wallClock);
    if (!asIfUtc) return std::nullopt;
    const std::int64_t utcSeconds = SecondsSince1601(*asIfUtc) - std::int64_t{*east} * 60;
    const auto utc = FileTimeFromSecondsSince1601(utcSeconds);
    if (!utc) return std::nullopt;
    return CapturedAtInstant{*utc};
}

std::optional<CaptureDate> CaptureDateFromUtcText(std::string_view text) {
    std::size_t at = 0;
    const auto v = ReadDateAndTime(text, at, '-', 'T');
    if (!v) return std::nullopt;
    const auto utc = WallClockAsFileTime(*v);
    if (!utc) return std::nullopt;
    return CapturedAtInstant{*utc};
}

std::optional<FILETIME> CaptureDateToUtc(const CaptureDate& date, const TimeZone& zone) {
    if (const auto* instant = std::get_if<CapturedAtInstant>(&date)) return instant->utc;
    const auto local = WallClockAsFileTime(std::get<CapturedAtWallClock>(date).local);
    if (!local) return std::nullopt;
    return zone.LocalToUtc(*local);
}

}  // namespace tavorel
