#include "core/regional/summary_line.h"

#include <utility>

#include "core/regional/date_time_reading.h"

namespace tavorel {

std::string LongDateOfText(const Regional& regional, std::string_view dateText) {
    // A date first; a time alone falls on day zero, as the runtime's date reading has it.
    if (const auto value = ReadDateText(regional.Rules(), dateText)) {
        return regional.LongDate(*value);
    }
    if (const auto value = ReadDateTime(regional.Rules(), dateText)) {
        return regional.LongDate(*value);
    }
    return std::string(dateText);
}

namespace {

// Enough for the days of any folder; past it the kept dates start afresh.
constexpr std::size_t kMaxKeptDates = 100'000;

std::string JoinLine(std::string_view label, std::string_view longDate, std::string_view timeText) {
    std::string line(label);
    line += longDate;
    line += "  ";
    line.append(timeText);
    return line;
}

}  // namespace

std::string SummaryLine(const Regional& regional, std::string_view label, std::string_view dateText,
                        std::string_view timeText) {
    return JoinLine(label, LongDateOfText(regional, dateText), timeText);
}

std::string SummaryLines::Line(std::string_view label, std::string_view dateText,
                               std::string_view timeText) const {
    std::string key(dateText);
    auto found = longDates_.find(key);
    if (found == longDates_.end()) {
        if (longDates_.size() >= kMaxKeptDates) longDates_.clear();
        found = longDates_.emplace(std::move(key), LongDateOfText(regional_, dateText)).first;
    }
    return JoinLine(label, found->second, timeText);
}

}  // namespace tavorel
