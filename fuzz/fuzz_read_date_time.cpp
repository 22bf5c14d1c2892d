// The date-time reader under any reading rules and any text: it never gives an impossible date
// or time, and a date-time written in a setting's own short date and long time, when those hold
// every field, reads back as the same value.

#include <array>
#include <cstdint>
#include <string>

#include "core/regional/date_time_reading.h"
#include "core/regional/french_regional.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

constexpr std::array<std::string_view, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kEnglishShortMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void AnyRulesAnyText(FuzzedDataProvider& data) {
    const ReadingRules rules = ArbitraryRules(data);
    const std::string text = data.ConsumeRemainingBytesAsString();
    const auto value = ReadDateTime(rules, text);
    if (value) Check(IsValidDateTime(*value), "ReadDateTime gave an impossible date-time");
}

DateTime AnyValidDateTime(FuzzedDataProvider& data) { return AnyDateTime(data, 1, 9999); }

// A setting whose short date holds day, month and four-digit year in the rules' order, and
// whose long time holds hours, minutes, seconds and, on a 12-hour clock, the designator.
RegionalPatterns FullPatterns(FuzzedDataProvider& data) {
    RegionalPatterns p = FrenchPatterns();
    ReadingRules& rules = p.rules;
    if (data.ConsumeBool()) {
        std::copy(kEnglishMonths.begin(), kEnglishMonths.end(), rules.monthNames.begin());
        std::copy(kEnglishShortMonths.begin(), kEnglishShortMonths.end(),
                  rules.shortMonthNames.begin());
    }
    rules.order = data.PickValueInArray(
        {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay});
    rules.dateSeparator = data.PickValueInArray({"/", "-", ".", " "});
    rules.timeSeparator = data.PickValueInArray({":", "."});
    const std::string day = data.PickValueInArray({"d", "dd"});
    const std::string month = data.PickValueInArray({"M", "MM", "MMM", "MMMM"});
    // Month names stand between blanks: the reader splits names from digits there.
    const std::string sep = month.size() >= 3 ? std::string(" ") : rules.dateSeparator;
    switch (rules.order) {
        case DateOrder::DayMonthYear:
            p.shortDate = day + sep + month + sep + "yyyy";
            break;
        case DateOrder::MonthDayYear:
            p.shortDate = month + sep + day + sep + "yyyy";
            break;
        case DateOrder::YearMonthDay:
            p.shortDate = "yyyy" + sep + month + sep + day;
            break;
    }
    const std::string& ts = rules.timeSeparator;
    if (data.ConsumeBool()) {
        p.longTime = data.PickValueInArray({"H", "HH"}) + ts + "mm" + ts + "ss";
        rules.amDesignator.clear();
        rules.pmDesignator.clear();
    } else {
        const bool ownDesignators = data.ConsumeBool();
        rules.amDesignator = ownDesignators ? "a.m." : "AM";
        rules.pmDesignator = ownDesignators ? "p.m." : "PM";
        p.longTime = data.PickValueInArray({"h", "hh"}) + ts + "mm" + ts + "ss" +
                     data.PickValueInArray({" AP", "AP", " ap"});
    }
    return p;
}

void WrittenThenReadBack(FuzzedDataProvider& data) {
    const PatternRegional regional(FullPatterns(data));
    const DateTime value = AnyValidDateTime(data);
    const std::string text = regional.BoxDate(value) + " " + regional.BoxTime(value);
    const auto read = ReadDateTime(regional.Rules(), text);
    Check(read.has_value(), "a date-time written in the setting's own formats did not read back");
    Check(*read == value, "a date-time written in the setting's own formats read back changed");
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool()) {
        tavorel::fuzz::WrittenThenReadBack(data);
    } else {
        tavorel::fuzz::AnyRulesAnyText(data);
    }
    return 0;
}
