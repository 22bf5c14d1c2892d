#include "core/regional/date_time_reading.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/text/reading_text.h"

namespace tavorel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> SplitOnBlanks(std::string_view text) {
    std::vector<std::string_view> chunks;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) chunks.push_back(text.substr(start, i - start));
    }
    return chunks;
}

// Lower case for ASCII and for the accented capitals of Latin-1 (É -> é), which is what French
// month names and designators need.
std::string Folded(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

// Folding keeps the length, so texts of different lengths never match: most comparisons with
// the month names end here, without building the folded copies.
bool SameFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Folded(a) == Folded(b);
}

std::optional<int> Digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 1 to 12 for a month name of the rules, full or short, with or without its final dot.
std::optional<int> MonthOfName(const ReadingRules& rules, std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto matches = [&](std::string_view name) {
        if (name.empty()) return false;
        if (SameFolded(name, text)) return true;
        const auto withoutDot = [](std::string_view s) {
            return !s.empty() && s.back() == '.' ? s.substr(0, s.size() - 1) : s;
        };
        return !withoutDot(name).empty() && SameFolded(withoutDot(name), withoutDot(text));
    };
    for (int m = 0; m < 12; ++m) {
        const auto index = static_cast<std::size_t>(m);
        if (matches(rules.monthNames[index]) || matches(rules.shortMonthNames[index])) {
            return m + 1;
        }
    }
    return std::nullopt;
}

struct Field {
    std::string_view text;
    std::optional<int> month;  // set when the field is a month name
};

std::optional<int> Year(std::string_view text) {
    if (const auto four = Digits(text, 4, 4)) return *four;
    if (const auto two = Digits(text, 1, 2)) return *two < 30 ? 2000 + *two : 1900 + *two;
    return std::nullopt;
}

std::optional<DateTime> DateOfFields(const ReadingRules& rules, const std::array<Field, 3>& f) {
    int nameCount = 0;
    for (const Field& field : f) nameCount += field.month.has_value() ? 1 : 0;
    if (nameCount > 1) return std::nullopt;

    DateOrder order = rules.order;
    // A four-digit first field can only be a year.
    if (order != DateOrder::YearMonthDay && !f[0].month && f[0].text.size() == 4) {
        order = DateOrder::YearMonthDay;
    }
    std::size_t yearAt = 2;
    std::size_t monthAt = 1;
    std::size_t dayAt = 0;
    switch (order) {
        case DateOrder::DayMonthYear:
            break;
        case DateOrder::MonthDayYear:
            monthAt = 0;
            dayAt = 1;
            break;
        case DateOrder::YearMonthDay:
            yearAt = 0;
            dayAt = 2;
            break;
    }
    if (nameCount == 1) {
        // The name is the month wherever it stands; the two numbers keep the order's day and
        // year, in the order they come.
        std::array<std::size_t, 2> numbers{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (f[i].month) {
                monthAt = i;
            } else {
                numbers[n++] = i;
            }
        }
        const bool yearFirst = order == DateOrder::YearMonthDay;
        yearAt = yearFirst ? numbers[0] : numbers[1];
        dayAt = yearFirst ? numbers[1] : numbers[0];
    }

    const auto year = Year(f[yearAt].text);
    const auto month = f[monthAt].month ? f[monthAt].month : Digits(f[monthAt].text, 1, 2);
    const auto day = Digits(f[dayAt].text, 1, 2);
    if (!year || !month || !day || f[yearAt].month || f[dayAt].month) return std::nullopt;
    return DateTime{*year, *month, *day, 0, 0, 0};
}

Field FieldOf(const ReadingRules& rules, std::string_view text) {
    return Field{text, MonthOfName(rules, text)};
}

bool IsDateSeparatorCharacter(const ReadingRules& rules, char c) {
    return IsBlank(c) || c == '/' || c == '-' || c == '.' || c == ',' ||
           rules.dateSeparator.find(c) != std::string::npos;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out(text);
    std::erase_if(out, IsBlank);
    return out;
}

std::string_view WithoutFinalDot(std::string_view text) {
    return !text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text;
}

// A date's fields are runs of digits or of letters (a month name, in any script), between runs
// of separators. The separator is the same twice ("25.12.2007", "2007. 12. 25."), though a blank
// may stand for either ("25/12 2007"); a final dot, or the locale's closing word ("г."), may
// follow, as some locales write them.
std::optional<DateTime> ReadDate(const ReadingRules& rules, std::string_view original) {
    // Digits of other scripts in dates only: the boxes' times, and the time check, are ASCII.
    const std::string ascii = WithAsciiDigits(original);
    const std::string_view text = ascii;
    std::vector<std::string_view> fields;
    std::vector<std::string> gaps;  // blanks left out
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        if (IsDigit(text[i])) {
            while (i < text.size() && IsDigit(text[i])) ++i;
        } else {
            while (i < text.size() && !IsDigit(text[i]) &&
                   !IsDateSeparatorCharacter(rules, text[i])) {
                ++i;
            }
        }
        if (i == start || fields.size() == 4) return std::nullopt;
        fields.push_back(text.substr(start, i - start));
        const std::size_t gapStart = i;
        while (i < text.size() && IsDateSeparatorCharacter(rules, text[i])) ++i;
        gaps.push_back(WithoutBlanks(text.substr(gapStart, i - gapStart)));
    }
    if (fields.size() == 4) {
        const std::string suffix = WithoutBlanks(WithoutFinalDot(rules.dateSuffix));
        if (suffix.empty() || !SameFolded(fields[3], suffix)) return std::nullopt;
        if (!gaps[3].empty() && gaps[3] != ".") return std::nullopt;
        fields.pop_back();
        gaps.pop_back();
    }
    if (fields.size() != 3) return std::nullopt;

    const std::string separator = gaps[0].empty() ? gaps[1] : gaps[0];
    if (!gaps[1].empty() && gaps[1] != separator) return std::nullopt;
    const std::string ruleSeparator = WithoutBlanks(rules.dateSeparator);
    const bool known = separator.empty() || separator == ruleSeparator || separator == "/" ||
                       separator == "-" || separator == "." || separator == ",";
    if (!known) return std::nullopt;
    if (!gaps[2].empty() && !(gaps[2] == "." && (separator == "." || separator.empty()))) {
        return std::nullopt;
    }
    return DateOfFields(
        rules, {FieldOf(rules, fields[0]), FieldOf(rules, fields[1]), FieldOf(rules, fields[2])});
}

// The text that a run of chunks covers, blanks between them included.
std::string_view Span(const std::vector<std::string_view>& chunks) {
    if (chunks.empty()) return {};
    const char* begin = chunks.front().data();
    const char* end = chunks.back().data() + chunks.back().size();
    return {begin, static_cast<std::size_t>(end - begin)};
}

enum class HalfDay { None, Am, Pm };

// Splits a designator off the end of the time ("2:30PM") or takes it from the chunk after it.
std::optional<HalfDay> Designator(const ReadingRules& rules, std::string_view text) {
    const auto is = [&](std::string_view designator, std::string_view fallback) {
        return (!designator.empty() && SameFolded(designator, text)) || SameFolded(fallback, text);
    };
    if (is(rules.amDesignator, "AM")) return HalfDay::Am;
    if (is(rules.pmDesignator, "PM")) return HalfDay::Pm;
    return std::nullopt;
}

std::optional<DateTime> ReadTime(const ReadingRules& rules,
                                 const std::vector<std::string_view>& chunks) {
    if (chunks.empty() || chunks.size() > 2) return std::nullopt;
    std::string_view clock = chunks[0];
    HalfDay half = HalfDay::None;
    if (chunks.size() == 2) {
        const auto designator = Designator(rules, chunks[1]);
        if (!designator) return std::nullopt;
        half = *designator;
    } else {
        // A designator glued to the time: the clock part ends at the last digit.
        std::size_t end = clock.size();
        while (end > 0 && !IsDigit(clock[end - 1])) --end;
        if (end < clock.size()) {
            const auto designator = Designator(rules, clock.substr(end));
            if (!designator) return std::nullopt;
            half = *designator;
            clock = clock.substr(0, end);
        }
    }

    std::vector<std::string_view> pieces;
    const auto splitWith = [&](std::string_view separator) {
        pieces.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t at = clock.find(separator, start);
            if (at == std::string_view::npos) {
                pieces.push_back(clock.substr(start));
                break;
            }
            pieces.push_back(clock.substr(start, at - start));
            start = at + separator.size();
        }
    };
    splitWith(rules.timeSeparator.empty() ? std::string_view(":") : rules.timeSeparator);
    if (pieces.size() < 2 && rules.timeSeparator != ":") splitWith(":");
    if (pieces.size() < 2 || pieces.size() > 3) return std::nullopt;

    auto hour = Digits(pieces[0], 1, 2);
    const auto minute = Digits(pieces[1], 1, 2);
    const auto second = pieces.size() == 3 ? Digits(pieces[2], 1, 2) : std::optional<int>(0);
    if (!hour || !minute || !second) return std::nullopt;
    if (half != HalfDay::None) {
        if (*hour < 1 || *hour > 12) return std::nullopt;
        *hour = *hour % 12 + (half == HalfDay::Pm ? 12 : 0);
    }
    DateTime value = kDayZero;
    value.hour = *hour;
    value.minute = *minute;
    value.second = *second;
    return value;
}

std::optional<DateTime> Checked(std::optional<DateTime> value) {
    if (!value || !IsValidDateTime(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DateTime> ReadDateTime(const ReadingRules& rules, std::string_view text) {
    const std::string plain = WithoutMarks(text);
    const std::vector<std::string_view> chunks = SplitOnBlanks(plain);
    if (chunks.empty()) return std::nullopt;

    const auto dateAlone = Checked(ReadDate(rules, Span(chunks)));
    std::optional<DateTime> withTime;
    // The time takes the last chunk, or the last two when a designator follows it; the date,
    // if any, takes what comes before.
    for (std::size_t timeChunks = 1; timeChunks <= 2 && timeChunks <= chunks.size(); ++timeChunks) {
        const std::vector<std::string_view> datePart(
            chunks.begin(), chunks.end() - static_cast<std::ptrdiff_t>(timeChunks));
        const std::vector<std::string_view> timePart(
            chunks.end() - static_cast<std::ptrdiff_t>(timeChunks), chunks.end());
        auto time = ReadTime(rules, timePart);
        if (!time) continue;
        if (!datePart.empty()) {
            const auto date = ReadDate(rules, Span(datePart));
            if (!date) continue;
            time->year = date->year;
            time->month = date->month;
            time->day = date->day;
        }
        if (const auto checked = Checked(time)) {
            if (withTime && *withTime != *checked) return std::nullopt;
            withTime = checked;
        }
    }
    // A text that reads both as a date and as a time (where the time separator is also a date
    // separator) is ambiguous: give nothing rather than guess.
    if (dateAlone && withTime) return std::nullopt;
    return dateAlone ? dateAlone : withTime;
}

std::optional<DateTime> ReadDateText(const ReadingRules& rules, std::string_view text) {
    const std::string plain = WithoutMarks(text);
    return Checked(ReadDate(rules, Span(SplitOnBlanks(plain))));
}

}  // namespace tavorel
