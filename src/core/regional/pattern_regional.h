#pragma once

// Regional settings described by format patterns and names, so that any convention (French,
// American, ISO) can be built without the system's locale data.
//
// Pattern letters: d dd (day), ddd dddd (short and full day name), M MM (month), MMM MMMM
// (short and full month name), yy yyyy (year), H HH (24-hour), h hh (12-hour), m mm, s ss,
// AP or ap (the rules' designator, as the rules spell it). Text between single quotes, and every
// other character, stands for itself.

#include <array>
#include <string>

#include "core/regional/regional.h"

namespace tavorel {

struct RegionalPatterns {
    std::string shortDate;                // "dd/MM/yyyy"
    std::string longTime;                 // "HH:mm:ss"
    std::string longDate;                 // "dddd d MMMM yyyy"
    std::array<std::string, 7> dayNames;  // Sunday first, as DayOfWeek counts
    std::array<std::string, 7> shortDayNames;
    ReadingRules rules;
};

class PatternRegional : public Regional {
  public:
    explicit PatternRegional(RegionalPatterns patterns) : patterns_(std::move(patterns)) {}

    [[nodiscard]] std::string BoxDate(const DateTime& value) const override;
    [[nodiscard]] std::string BoxTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override { return patterns_.rules; }

    [[nodiscard]] std::string Format(std::string_view pattern, const DateTime& value) const;

  private:
    RegionalPatterns patterns_;
};

}  // namespace tavorel
