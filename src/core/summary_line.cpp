#include "summary_line.h"

#include "date_time_reading.h"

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

std::string SummaryLine(const Regional& regional, std::string_view label, std::string_view dateText,
                        std::string_view timeText) {
    std::string line(label);
    line += LongDateOfText(regional, dateText);
    line += "  ";
    line.append(timeText);
    return line;
}

}  // namespace tavorel
