#include "core/rules/name_date.h"

#include <optional>
#include <vector>

namespace tavorel {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    return hour <= 23 && minute <= 59 && second <= 59;
}

struct Reading {
    NameDateKind kind = NameDateKind::None;
    DateTime value{};
    int milliseconds = 0;
    bool hasTime = false;
    std::size_t end = 0;  // just past what was read
};

// HHMMSS or HHMMSSmmm, one run of digits right after the gap at `at`.
void ReadCompactTime(std::string_view name, std::size_t at, Reading& reading) {
    if (at + 1 >= name.size() || !IsDateTimeGap(name[at])) return;
    const std::string_view run = RunAt(name, at + 1);
    if (run.size() != 6 && run.size() != 9) return;
    const int hour = Number(run.substr(0, 2));
    const int minute = Number(run.substr(2, 2));
    const int second = Number(run.substr(4, 2));
    if (!ValidTime(hour, minute, second)) return;
    reading.value.hour = hour;
    reading.value.minute = minute;
    reading.value.second = second;
    reading.milliseconds = run.size() == 9 ? Number(run.substr(6, 3)) : 0;
    reading.hasTime = true;
    reading.end = at + 1 + run.size();
}

// What lies between a date and its time: one of the gap characters, or the word that screen
// captures and messengers put there ("2019-07-14 à 09.15.00", "2019-07-14 at 09.15.00").
std::size_t GapLength(std::string_view name, std::size_t at) {
    for (const std::string_view word : {std::string_view(" \xC3\xA0 "), std::string_view(" at ")}) {
        if (name.substr(at, word.size()) == word) return word.size();
    }
    return at < name.size() && IsDateTimeGap(name[at]) ? 1 : 0;
}

// HH.MM.SS (or with ':', '-', '_'), the same separator twice, after the gap at `at`.
void ReadSeparatedTime(std::string_view name, std::size_t gapAt, Reading& reading) {
    const std::size_t gap = GapLength(name, gapAt);
    if (gap == 0) return;
    const std::size_t at = gapAt + gap - 1;  // the time starts at at + 1
    if (at + 9 > name.size()) return;
    const std::string_view hour = RunAt(name, at + 1);
    if (hour.size() != 2 || !IsTimeSeparator(name[at + 3])) return;
    const char separator = name[at + 3];
    const std::string_view minute = RunAt(name, at + 4);
    if (minute.size() != 2 || at + 6 >= name.size() || name[at + 6] != separator) return;
    const std::string_view second = RunAt(name, at + 7);
    if (second.size() != 2) return;
    if (!ValidTime(Number(hour), Number(minute), Number(second))) return;
    reading.value.hour = Number(hour);
    reading.value.minute = Number(minute);
    reading.value.second = Number(second);
    reading.hasTime = true;
    reading.end = at + 9;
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
        const int hour = Number(run.substr(8, 2));
        const int minute = Number(run.substr(10, 2));
        const int second = Number(run.substr(12, 2));
        if (!ValidTime(hour, minute, second)) return std::nullopt;
        reading.value.hour = hour;
        reading.value.minute = minute;
        reading.value.second = second;
        reading.hasTime = true;
        return reading;
    }
    ReadCompactTime(name, reading.end, reading);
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
    ReadSeparatedTime(name, t.end, reading);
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
    ReadSeparatedTime(name, t.end, reading);
    return reading;
}

std::optional<Reading> ReadAt(std::string_view name, std::size_t at, DateOrder order) {
    const std::string_view run = RunAt(name, at);
    if (auto compact = ReadCompact(name, at, run)) return compact;
    if (const auto triple = ReadTriple(name, at, run)) {
        if (auto yearFirst = ReadYearFirst(name, *triple)) return yearFirst;
        if (auto yearLast = ReadYearLast(name, *triple, order)) return yearLast;
    }
    return std::nullopt;
}

bool SameDate(const Reading& a, const Reading& b) {
    return a.value == b.value && a.milliseconds == b.milliseconds;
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
        if (reading->kind == NameDateKind::Ambiguous) return {NameDateKind::Ambiguous};
        if (kept && !SameDate(*kept, *reading)) return {NameDateKind::Ambiguous};
        if (!kept || reading->hasTime) kept = reading;
        at = reading->end;
    }
    if (!kept) return {};
    return NameDate{NameDateKind::Found, kept->value, kept->milliseconds, kept->hasTime};
}

}  // namespace tavorel
