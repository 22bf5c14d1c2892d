#include "core/rules/name_date.h"

#include <array>
#include <optional>
#include <utility>

namespace tavorel {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;
// Real zones lie within 14 hours of UTC, in steps of a quarter of an hour.
constexpr int kFurthestOffset = 14 * 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The digits at `at`, as many as there are.
std::string_view RunAt(std::string_view name, std::size_t at) {
    std::size_t end = at;
    while (end < name.size() && IsDigit(name[end])) ++end;
    return name.substr(at, end - at);
}

int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool IsDateSeparator(char c) { return c == '-' || c == '_' || c == '.'; }
bool IsTimeSeparator(char c) { return c == '.' || c == ':' || c == '-' || c == '_'; }
bool IsDateTimeGap(char c) { return c == '_' || c == '-' || c == ' ' || c == 'T'; }

bool ValidDate(int year, int month, int day) {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}
bool ValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute <= 59 && second <= 59;
}

struct Reading {
    NameDateKind kind = NameDateKind::None;
    DateTime value{};
    int milliseconds = 0;
    bool hasTime = false;
    // A time stands after the date but cannot exist: the name gives no date.
    bool impossibleTime = false;
    std::optional<int> eastOfUtc;
    std::size_t end = 0;  // just past what was read
};

bool StartsWith(std::string_view name, std::size_t at, std::string_view word) {
    return name.substr(at, word.size()) == word;
}

// What lies between a date and its time: one of the gap characters, or the word that screen
// captures and messengers put there in their languages ("2019-07-14 at 09.15.00",
// "2019-07-14 à 09.15.00", "2019-07-14 um 09.15.00"), between spaces or, once renamed by an
// upload, underscores.
std::size_t GapLength(std::string_view name, std::size_t at) {
    // "-" too: "2019.07.14 - 09.15.00", as game recorders write it.
    static constexpr std::array<std::string_view, 12> kWords{"at",    "\xC3\xA0", "\xC3\xA0s", "um",
                                                             "a las", "a les",    "alle",      "om",
                                                             "kl.",   "kello",    "o",         "-"};
    for (const char around : {' ', '_'}) {
        if (at >= name.size() || name[at] != around) continue;
        for (const std::string_view word : kWords) {
            const std::size_t after = at + 1 + word.size();
            if (StartsWith(name, at + 1, word) && after < name.size() && name[after] == around) {
                return word.size() + 2;
            }
        }
    }
    return at < name.size() && IsDateTimeGap(name[at]) ? 1 : 0;
}

// The blank that tools put before AM or PM: a space, an underscore, or the no-break spaces
// (U+00A0, and U+202F that recent desktops write).
std::size_t DesignatorGap(std::string_view name, std::size_t at) {
    if (at < name.size() && (name[at] == ' ' || name[at] == '_')) return 1;
    if (StartsWith(name, at, "\xC2\xA0")) return 2;
    if (StartsWith(name, at, "\xE2\x80\xAF")) return 3;
    return 0;
}

// "AM", "PM", "am", "pm", "a.m.", "p.m." at `at`: whether it is after noon, and its length.
struct Designator {
    bool afternoon = false;
    std::size_t length = 0;
};
std::optional<Designator> ReadDesignator(std::string_view name, std::size_t at) {
    if (at + 2 > name.size()) return std::nullopt;
    const char first = Lower(name[at]);
    if (first != 'a' && first != 'p') return std::nullopt;
    const bool afternoon = first == 'p';
    if (name[at + 1] == '.') {
        if (at + 4 > name.size() || Lower(name[at + 2]) != 'm' || name[at + 3] != '.') {
            return std::nullopt;
        }
        return Designator{afternoon, 4};
    }
    if (Lower(name[at + 1]) != 'm') return std::nullopt;
    // "am Strand" is a word, not a designator: only a separate "AM" counts.
    if (at + 2 < name.size() && IsLetter(name[at + 2])) return std::nullopt;
    return Designator{afternoon, 2};
}

// The hour of a 12-hour clock on the 24-hour one: 12 AM is midnight, 12 PM noon; hours
// outside 1 to 12 do not exist there.
int TwentyFourHour(int hour, bool afternoon) {
    if (hour < 1 || hour > 12) return -1;
    return hour % 12 + (afternoon ? 12 : 0);
}

// "Z" or an offset "+HHMM", "+HH:MM", "+HH", "-HHMM", "-HH:MM" at `at`: minutes east of UTC,
// and where it ends. A lone "-12" after a time is more likely a copy's counter than a zone.
bool IsZoneName(std::string_view name, std::size_t at) {
    const std::string_view word = name.substr(at, 3);
    if (word != "UTC" && word != "GMT") return false;
    return at + 3 >= name.size() || !IsLetter(name[at + 3]);
}

std::optional<std::pair<int, std::size_t>> ReadZone(std::string_view name, std::size_t at) {
    if (at >= name.size()) return std::nullopt;
    // "09.15.00 UTC", "091500_GMT".
    const std::size_t blank = name[at] == ' ' || name[at] == '_' ? 1 : 0;
    if (IsZoneName(name, at + blank)) return std::pair{0, at + blank + 3};
    if (name[at] == 'Z') {
        if (at + 1 < name.size() && IsLetter(name[at + 1])) return std::nullopt;
        return std::pair{0, at + 1};
    }
    if (name[at] != '+' && name[at] != '-') return std::nullopt;
    const std::string_view first = RunAt(name, at + 1);
    int hours = 0;
    int minutes = 0;
    std::size_t end = at + 1 + first.size();
    if (first.size() == 4) {
        hours = Number(first.substr(0, 2));
        minutes = Number(first.substr(2, 2));
    } else if (first.size() == 2 && end < name.size() && name[end] == ':') {
        const std::string_view second = RunAt(name, end + 1);
        if (second.size() != 2) return std::nullopt;
        hours = Number(first);
        minutes = Number(second);
        end += 1 + second.size();
    } else if (first.size() == 2 && name[at] == '+') {
        hours = Number(first);
    } else {
        return std::nullopt;
    }
    const int east = hours * 60 + minutes;
    if (minutes % 15 != 0 || east > kFurthestOffset) return std::nullopt;
    return std::pair{name[at] == '-' ? -east : east, end};
}

// Gives `reading` the time of day, checks it, and reads the zone after it; milliseconds only
// after seconds.
void SetTime(std::string_view name, int hour, int minute, int second, std::size_t end,
             Reading& reading, bool withSeconds = true) {
    reading.hasTime = true;
    reading.end = end;
    if (!ValidTime(hour, minute, second)) {
        reading.impossibleTime = true;
        return;
    }
    reading.value.hour = hour;
    reading.value.minute = minute;
    reading.value.second = second;
    if (const auto zone = ReadZone(name, end)) {
        reading.eastOfUtc = zone->first;
        reading.end = zone->second;
        return;
    }
    // Milliseconds between the seconds and the zone: "09_15_00_570Z", "09:15:00.570Z".
    if (!withSeconds || end >= name.size() ||
        std::string_view(".,_-").find(name[end]) == std::string_view::npos) {
        return;
    }
    const std::string_view fraction = RunAt(name, end + 1);
    if (fraction.size() != 3) return;
    if (const auto zone = ReadZone(name, end + 4)) {
        reading.milliseconds = Number(fraction);
        reading.eastOfUtc = zone->first;
        reading.end = zone->second;
    }
}

// Whether the digits that end at `at` go on as another number: a separator and a digit.
bool GoesOnAsANumber(std::string_view name, std::size_t at) {
    return at + 1 < name.size() &&
           std::string_view("-_.:/,").find(name[at]) != std::string_view::npos &&
           IsDigit(name[at + 1]);
}

// H.MM.SS or HH.MM.SS (or with ':', '-', '_', the same separator twice), or the same without
// its seconds, at `at`, with a 12-hour designator after it where the tool writes one.
bool ReadSeparatedTime(std::string_view name, std::size_t at, Reading& reading) {
    const std::string_view hour = RunAt(name, at);
    std::size_t next = at + hour.size();
    if (hour.empty() || hour.size() > 2 || next >= name.size()) return false;
    const char separator = name[next];
    if (!IsTimeSeparator(separator)) return false;
    const std::string_view minute = RunAt(name, next + 1);
    next += 1 + minute.size();
    if (minute.size() != 2) return false;
    std::string_view second;
    if (next < name.size() && name[next] == separator && next + 1 < name.size() &&
        IsDigit(name[next + 1])) {
        second = RunAt(name, next + 1);
        next += 1 + second.size();
        if (second.size() != 2) return false;
    } else if (GoesOnAsANumber(name, next)) {
        // "09.15-3" or "10.05.2019": no time of a clock.
        return false;
    }
    int hours = Number(hour);
    const std::size_t gap = DesignatorGap(name, next);
    if (const auto designator = ReadDesignator(name, next + gap)) {
        hours = TwentyFourHour(hours, designator->afternoon);
        next += gap + designator->length;
    }
    SetTime(name, hours, Number(minute), second.empty() ? 0 : Number(second), next, reading,
            !second.empty());
    return true;
}

// The French way, H"h"MM at `at`: "9h15", "09h15", "09H15".
bool ReadHourMarkTime(std::string_view name, std::size_t at, Reading& reading) {
    const std::string_view hour = RunAt(name, at);
    std::size_t next = at + hour.size();
    if (hour.empty() || hour.size() > 2 || next >= name.size() || Lower(name[next]) != 'h') {
        return false;
    }
    const std::string_view minute = RunAt(name, next + 1);
    next += 1 + minute.size();
    if (minute.size() != 2 || GoesOnAsANumber(name, next)) return false;
    SetTime(name, Number(hour), Number(minute), 0, next, reading, false);
    return true;
}

// HHMMSS or HHMMSSmmm, one run of digits at `at`; or HHMM after a date written in one run too
// (IMG_20190714_0915), where those four digits make a time of a clock and no other number
// follows (four digits after a date may as well be a counter, whose values that make no time
// leave the date alone, or the year of another date). After a date written with separators,
// four digits are a scanner's counter or an invoice's number (Scan 2019-07-14 0001.pdf,
// Facture 2019-07-14 1234.pdf), never written there by a clock, which writes 09-15 or 09.15.
bool ReadCompactTime(std::string_view name, std::size_t at, Reading& reading,
                     bool afterCompactDate) {
    const std::string_view run = RunAt(name, at);
    if (run.size() == 4) {
        if (!afterCompactDate) return false;
        const int hour = Number(run.substr(0, 2));
        const int minute = Number(run.substr(2, 2));
        if (!ValidTime(hour, minute, 0) || GoesOnAsANumber(name, at + run.size())) return false;
        SetTime(name, hour, minute, 0, at + run.size(), reading, false);
        return true;
    }
    if (run.size() != 6 && run.size() != 9) return false;
    SetTime(name, Number(run.substr(0, 2)), Number(run.substr(2, 2)), Number(run.substr(4, 2)),
            at + run.size(), reading);
    reading.milliseconds = run.size() == 9 ? Number(run.substr(6, 3)) : 0;
    return true;
}

// The time, if any, after the gap that follows a date ending at `at`.
void ReadTimeAfter(std::string_view name, std::size_t at, Reading& reading,
                   bool afterCompactDate = false) {
    const std::size_t gap = GapLength(name, at);
    if (gap == 0 || at + gap >= name.size()) return;
    if (ReadSeparatedTime(name, at + gap, reading)) return;
    if (ReadHourMarkTime(name, at + gap, reading)) return;
    (void)ReadCompactTime(name, at + gap, reading, afterCompactDate);
}

Reading Found(int year, int month, int day, std::size_t end) {
    Reading reading;
    reading.kind = NameDateKind::Found;
    reading.value = DateTime{year, month, day, 0, 0, 0};
    reading.end = end;
    return reading;
}

// YYYYMMDD, alone or followed by a time; also YYYYMMDDHHMMSS in one run.
std::optional<Reading> ReadCompact(std::string_view name, std::size_t at, std::string_view run) {
    if (run.size() != 8 && run.size() != 14) return std::nullopt;
    const int year = Number(run.substr(0, 4));
    const int month = Number(run.substr(4, 2));
    const int day = Number(run.substr(6, 2));
    if (!ValidDate(year, month, day)) return std::nullopt;
    Reading reading = Found(year, month, day, at + run.size());
    if (run.size() == 14) {
        SetTime(name, Number(run.substr(8, 2)), Number(run.substr(10, 2)),
                Number(run.substr(12, 2)), reading.end, reading);
        return reading;
    }
    ReadTimeAfter(name, reading.end, reading, true);
    return reading;
}

// Three runs of digits with one separator between them: a, b and c, and where c ends.
struct Triple {
    std::string_view a, b, c;
    std::size_t end = 0;
};
std::optional<Triple> ReadTriple(std::string_view name, std::size_t at, std::string_view first) {
    std::size_t next = at + first.size();
    if (next + 1 >= name.size() || !IsDateSeparator(name[next])) return std::nullopt;
    const char separator = name[next];
    const std::string_view second = RunAt(name, next + 1);
    if (second.empty()) return std::nullopt;
    next += 1 + second.size();
    if (next + 1 >= name.size() || name[next] != separator) return std::nullopt;
    const std::string_view third = RunAt(name, next + 1);
    if (third.empty()) return std::nullopt;
    return Triple{first, second, third, next + 1 + third.size()};
}

// YYYY-MM-DD, alone or followed by a time.
std::optional<Reading> ReadYearFirst(std::string_view name, const Triple& t) {
    if (t.a.size() != 4 || t.b.size() != 2 || t.c.size() != 2) return std::nullopt;
    const int year = Number(t.a);
    const int month = Number(t.b);
    const int day = Number(t.c);
    if (!ValidDate(year, month, day)) return std::nullopt;
    Reading reading = Found(year, month, day, t.end);
    ReadTimeAfter(name, t.end, reading);
    return reading;
}

// D-M-YYYY or M-D-YYYY, as the user's settings order them, unless both could be meant.
std::optional<Reading> ReadYearLast(std::string_view name, const Triple& t, DateOrder order) {
    if (t.a.size() > 2 || t.b.size() > 2 || t.c.size() != 4) return std::nullopt;
    const int year = Number(t.c);
    const int first = Number(t.a);
    const int second = Number(t.b);
    const bool dayFirst = ValidDate(year, second, first);
    const bool monthFirst = ValidDate(year, first, second);
    if (!dayFirst && !monthFirst) return std::nullopt;
    Reading reading;
    const bool oneReading = first == second || dayFirst != monthFirst;
    const bool localeReading = order == DateOrder::DayMonthYear   ? dayFirst
                               : order == DateOrder::MonthDayYear ? monthFirst
                                                                  : true;
    if (!oneReading || !localeReading) {
        reading.kind = NameDateKind::Ambiguous;
        reading.end = t.end;
        return reading;
    }
    reading = dayFirst ? Found(year, second, first, t.end) : Found(year, first, second, t.end);
    ReadTimeAfter(name, t.end, reading);
    return reading;
}

std::optional<Reading> ReadDateAt(std::string_view name, std::size_t at, DateOrder order) {
    const std::string_view run = RunAt(name, at);
    if (auto compact = ReadCompact(name, at, run)) return compact;
    if (const auto triple = ReadTriple(name, at, run)) {
        if (auto yearFirst = ReadYearFirst(name, *triple)) return yearFirst;
        if (auto yearLast = ReadYearLast(name, *triple, order)) return yearLast;
    }
    return std::nullopt;
}

// A date and time right after "GMT" or "UTC" are in UTC: "GMT20190714-091500_Recording.mp4".
std::optional<Reading> ReadAt(std::string_view name, std::size_t at, DateOrder order) {
    auto reading = ReadDateAt(name, at, order);
    const bool afterZoneName =
        at >= 3 && (name.substr(at - 3, 3) == "GMT" || name.substr(at - 3, 3) == "UTC") &&
        (at == 3 || !IsLetter(name[at - 4]));
    if (reading && afterZoneName && reading->hasTime && !reading->eastOfUtc) {
        reading->eastOfUtc = 0;
    }
    return reading;
}

bool SameDay(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Two readings of one name tell the same date: the same day, and where both give a time, the
// same time in the same zone. A messenger's name often repeats the day the tool had already
// written with its time.
bool Agree(const Reading& a, const Reading& b) {
    if (!SameDay(a.value, b.value)) return false;
    if (!a.hasTime || !b.hasTime) return true;
    return a.value == b.value && a.milliseconds == b.milliseconds && a.eastOfUtc == b.eastOfUtc;
}

}  // namespace

NameDate ReadNameDate(std::string_view name, DateOrder order) {
    std::optional<Reading> kept;
    std::size_t at = 0;
    while (at < name.size()) {
        if (!IsDigit(name[at]) || (at > 0 && IsDigit(name[at - 1]))) {
            ++at;
            continue;
        }
        const auto reading = ReadAt(name, at, order);
        if (!reading) {
            at += RunAt(name, at).size();
            continue;
        }
        if (reading->impossibleTime) return {};
        if (reading->kind == NameDateKind::Ambiguous) return {NameDateKind::Ambiguous};
        if (kept && !Agree(*kept, *reading)) return {NameDateKind::Ambiguous};
        if (!kept || reading->hasTime) kept = reading;
        at = reading->end;
    }
    if (!kept) return {};
    return NameDate{NameDateKind::Found, kept->value, kept->milliseconds, kept->hasTime,
                    kept->eastOfUtc};
}

}  // namespace tavorel
