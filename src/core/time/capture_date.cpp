/*
 * Reads the date texts of photos and films into an exact instant or, where the zone is unknown, a
 * bare wall clock. ReadDateAndTime advances a cursor that its callers use to judge what follows
 * the time. An instant is found by converting the wall clock as if it were UTC, then subtracting
 * the offset east of UTC. A wall clock kept without an offset is resolved only in
 * CaptureDateToUtc, with the zone given there.
 */
#include "core/time/capture_date.h"

#include <cstdint>
#include <string>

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
    // Moved only on success: a failed read leaves the cursor where it was.
    at += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
}

// "YYYY<d>MM<d>DD<t>HH:MM[:SS]", the date's separator one of `dateSeps` (the same twice), the
// one before the time given; the seconds only where `seconds` allows them to be missing.
std::optional<DateTime> ReadDateAndTime(std::string_view text, std::size_t& at,
                                        std::string_view dateSeps, char timeSep,
                                        bool secondsOptional = false) {
    const auto year = Digits(text, at, 4);
    if (!year || at >= text.size() || dateSeps.find(text[at]) == std::string_view::npos) {
        return std::nullopt;
    }
    const char dateSep = text[at++];
    const auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, dateSep)) return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day || !Expect(text, at, timeSep)) return std::nullopt;
    const auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = Digits(text, at, 2);
    if (!minute) return std::nullopt;
    int second = 0;
    // Even where seconds may be missing, a colon after the minutes commits to them: "11:15" reads
    // as 11:15:00, but "11:15:" and "11:15:7" are refused.
    if (!secondsOptional || (at < text.size() && text[at] == ':')) {
        if (!Expect(text, at, ':')) return std::nullopt;
        const auto read = Digits(text, at, 2);
        if (!read) return std::nullopt;
        second = *read;
    }
    const DateTime v{*year, *month, *day, *hour, *minute, second};
    // A camera's clock left at its reset value (0000:00:00) is no date.
    if (!IsValidDateTime(v) || v.year < 1) return std::nullopt;
    return v;
}

// "+HH:MM" or "-HH:MM", in minutes east of UTC; real zones lie within 14 hours of it.
std::optional<int> ReadOffset(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    // An empty text fails here too, so an absent offset gives no value rather than 0, which would
    // mean UTC.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::size_t at = 1;
    const auto hours = Digits(text, at, 2);
    if (!hours || !Expect(text, at, ':')) return std::nullopt;
    const auto minutes = Digits(text, at, 2);
    if (!minutes || *hours > 14 || *minutes > 59) return std::nullopt;
    // "-03:30" is 3 * 60 + 30 = 210, returned as -210.
    const int east = *hours * 60 + *minutes;
    return text[0] == '-' ? -east : east;
}

// The result is not yet a true instant: the local time is only labelled as UTC. Callers must
// subtract an offset or pass it through a time zone.
std::optional<FILETIME> WallClockAsFileTime(const DateTime& v) {
    return SystemTimeToFileTime(SystemTimeFromDateTime(v));
}

// ISO 8601's "YYYY-MM-DDTHH:MM[:SS][.fraction]" and its zone, "Z", "+HH:MM" or "+HHMM" (minutes
// east of UTC), or none.
struct IsoReading {
    DateTime local;
    std::optional<int> east;
};
std::optional<IsoReading> ReadIsoText(std::string_view text) {
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.remove_suffix(1);
    std::size_t at = 0;
    const auto v = ReadDateAndTime(text, at, "-", 'T', true);
    if (!v) return std::nullopt;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        // The fraction is skipped, not kept, but a point or comma needs at least one digit after
        // it.
        if (at == digits) return std::nullopt;
    }
    const std::string_view zone = text.substr(at);
    // No zone and "Z" must stay distinct: an empty `east` means the instant is unknown, 0 means
    // UTC.
    if (zone.empty()) return IsoReading{*v, std::nullopt};
    if (zone == "Z") return IsoReading{*v, 0};
    std::optional<int> east;
    if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
        // "+0200" becomes "+02:00", the one form ReadOffset takes. The joined string is a
        // temporary that lives until the call returns, long enough for the view of it.
        east = ReadOffset(std::string(zone.substr(0, 3)) + ":" + std::string(zone.substr(3)));
    } else {
        east = ReadOffset(zone);
    }
    // A zone that cannot be read refuses the whole text, whereas CaptureDateFromExif falls back to
    // the wall clock.
    if (!east) return std::nullopt;
    return IsoReading{*v, east};
}

}  // namespace

CaptureSource SourceOf(const CaptureDate& date) {
    // One lambda serves every alternative of the variant, so a type added to CaptureDate needs a
    // `source` member as well.
    return std::visit([](const auto& d) { return d.source; }, date);
}

CaptureDate WithSource(CaptureDate date, CaptureSource source) {
    std::visit([source](auto& d) { d.source = source; }, date);
    return date;
}

std::optional<CaptureDate> CaptureDateFromExif(std::string_view dateTime, std::string_view offset) {
    std::size_t at = 0;
    const auto wallClock = ReadDateAndTime(dateTime, at, ":/-", ' ', true);
    if (!wallClock) return std::nullopt;
    // EXIF texts end with NUL; a few writers pad with blanks.
    for (; at < dateTime.size(); ++at) {
        if (dateTime[at] != '\0' && dateTime[at] != ' ') return std::nullopt;
    }
    const auto east = ReadOffset(offset);
    const auto asIfUtc = WallClockAsFileTime(*wallClock);
    // The conversion can fail for a valid date that a file time cannot hold; the wall clock is
    // then kept rather than losing the date.
    if (!east || !asIfUtc) return CapturedAtWallClock{*wallClock};
    // 11:15 at +02:00 is 120 minutes east, so 7200 seconds come off and leave 09:15 UTC. An offset
    // west is negative and adds time.
    const std::int64_t utcSeconds = SecondsSince1601(*asIfUtc) - std::int64_t{*east} * 60;
    const auto utc = FileTimeFromSecondsSince1601(utcSeconds);
    // A date near the limit of file times may fit by itself and fall outside once shifted by its
    // offset.
    if (!utc) return CapturedAtWallClock{*wallClock};
    return CapturedAtInstant{*utc};
}

// Seconds are required here, and whatever follows them is not examined, so the caller must already
// know the text is in UTC. The result carries the default source, Exif, until WithSource changes
// it.
std::optional<CaptureDate> CaptureDateFromUtcText(std::string_view text) {
    std::size_t at = 0;
    const auto v = ReadDateAndTime(text, at, "-", 'T');
    if (!v) return std::nullopt;
    const auto utc = WallClockAsFileTime(*v);
    if (!utc) return std::nullopt;
    return CapturedAtInstant{*utc};
}

std::optional<FILETIME> InstantFromIsoText(std::string_view text) {
    const auto read = ReadIsoText(text);
    if (!read || !read->east) return std::nullopt;
    const auto asIfUtc = WallClockAsFileTime(read->local);
    if (!asIfUtc) return std::nullopt;
    return FileTimeFromSecondsSince1601(SecondsSince1601(*asIfUtc) -
                                        std::int64_t{*read->east} * 60);
}

std::optional<CaptureDate> CaptureDateFromXmp(std::string_view text) {
    const auto read = ReadIsoText(text);
    if (!read) return std::nullopt;
    if (read->east) {
        // A stated zone does not ensure an instant: where the file time cannot be formed, the wall
        // clock below is returned instead.
        if (const auto instant = InstantFromIsoText(text)) {
            return CapturedAtInstant{*instant, CaptureSource::Xmp};
        }
    }
    return CapturedAtWallClock{read->local, CaptureSource::Xmp};
}

bool IsPlausibleFilmTime(FILETIME utc, FILETIME now) {
    // Before 1990 lie the placeholders of 1904-01-01 and 1970-01-01 too.
    static const auto kFirst = WallClockAsFileTime(DateTime{1990, 1, 1, 0, 0, 0});
    // Counted in file time ticks, the unit of the values compared below; both ends of the accepted
    // range are included.
    constexpr std::uint64_t kDay = 86'400ull * kTicksPerSecond;
    return Ticks(utc) >= Ticks(*kFirst) && Ticks(utc) <= Ticks(now) + kDay;
}

std::optional<FILETIME> CaptureDateToUtc(const CaptureDate& date, const TimeZone& zone) {
    // An instant is returned unchanged, without consulting `zone`. Past this line the variant can
    // only hold a wall clock, which the std::get below relies on.
    if (const auto* instant = std::get_if<CapturedAtInstant>(&date)) return instant->utc;
    const auto local = WallClockAsFileTime(std::get<CapturedAtWallClock>(date).local);
    if (!local) return std::nullopt;
    return zone.LocalToUtc(*local);
}

}  // namespace tavorel
