#include "core/regional/pattern_regional.h"

#include <cstddef>

namespace tavorel {
namespace {

std::string Number(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::size_t RunLength(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

}  // namespace

std::string PatternRegional::BoxDate(const DateTime& value) const {
    return Format(patterns_.shortDate, value);
}
std::string PatternRegional::BoxTime(const DateTime& value) const {
    return Format(patterns_.longTime, value);
}
std::string PatternRegional::LongDate(const DateTime& value) const {
    return Format(patterns_.longDate, value);
}

std::string PatternRegional::Format(std::string_view pattern, const DateTime& value) const {
    const ReadingRules& rules = patterns_.rules;
    const auto weekday = static_cast<std::size_t>(DayOfWeek(value.year, value.month, value.day));
    const auto monthIndex = static_cast<std::size_t>(value.month - 1);
    const bool monthKnown = value.month >= 1 && value.month <= 12;
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            const std::size_t close = pattern.find('\'', i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        if ((c == 'A' || c == 'a') && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
            out += value.hour < 12 ? rules.amDesignator : rules.pmDesignator;
            i += 2;
            continue;
        }
        const std::size_t run = RunLength(pattern, i);
        switch (c) {
            case 'd':
                if (run >= 4) {
                    out += patterns_.dayNames[weekday];
                } else if (run == 3) {
                    out += patterns_.shortDayNames[weekday];
                } else {
                    out += Number(value.day, run);
                }
                break;
            case 'M':
                if (run >= 3 && monthKnown) {
                    out +=
                        run >= 4 ? rules.monthNames[monthIndex] : rules.shortMonthNames[monthIndex];
                } else {
                    out += Number(value.month, run >= 2 ? 2 : 1);
                }
                break;
            case 'y':
                out += run <= 2 ? Number(value.year % 100, 2) : Number(value.year, 4);
                break;
            case 'H':
                out += Number(value.hour, run >= 2 ? 2 : 1);
                break;
            case 'h': {
                const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
                out += Number(hour12, run >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                out += Number(value.minute, run >= 2 ? 2 : 1);
                break;
            case 's':
                out += Number(value.second, run >= 2 ? 2 : 1);
                break;
            default:
                out.append(pattern.substr(i, run));
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace tavorel
