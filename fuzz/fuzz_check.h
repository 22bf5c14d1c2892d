#pragma once

// What every fuzzer shares: a broken property stops the run at once, with the reason on stderr,
// so that libFuzzer saves the input that broke it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <string>

#include "core/regional/pattern_regional.h"

namespace tavorel::fuzz {

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "broken property: %s\n", what);
    __builtin_trap();
}

inline void Check(bool holds, const char* what) {
    if (!holds) Broken(what);
}

// A short text; separators and names are rarely long.
inline std::string SmallText(FuzzedDataProvider& data, std::size_t longest = 12) {
    return data.ConsumeRandomLengthString(longest);
}

// Reading rules with every field taken from the input: any order, separators, designators and
// month names, including empty, equal or absurd ones.
inline ReadingRules ArbitraryRules(FuzzedDataProvider& data) {
    ReadingRules rules;
    rules.order = data.PickValueInArray(
        {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay});
    rules.dateSeparator = SmallText(data, 3);
    rules.timeSeparator = SmallText(data, 3);
    rules.amDesignator = SmallText(data, 6);
    rules.pmDesignator = SmallText(data, 6);
    for (std::string& name : rules.monthNames) name = SmallText(data);
    for (std::string& name : rules.shortMonthNames) name = SmallText(data, 6);
    return rules;
}

inline RegionalPatterns ArbitraryPatterns(FuzzedDataProvider& data) {
    RegionalPatterns patterns;
    patterns.shortDate = SmallText(data, 24);
    patterns.longTime = SmallText(data, 24);
    patterns.longDate = SmallText(data, 32);
    for (std::string& name : patterns.dayNames) name = SmallText(data);
    for (std::string& name : patterns.shortDayNames) name = SmallText(data, 6);
    patterns.rules = ArbitraryRules(data);
    return patterns;
}

// A real date and time between two years.
inline DateTime AnyDateTime(FuzzedDataProvider& data, int firstYear, int lastYear) {
    DateTime v;
    v.year = data.ConsumeIntegralInRange(firstYear, lastYear);
    v.month = data.ConsumeIntegralInRange(1, 12);
    v.day = data.ConsumeIntegralInRange(1, DaysInMonth(v.year, v.month));
    v.hour = data.ConsumeIntegralInRange(0, 23);
    v.minute = data.ConsumeIntegralInRange(0, 59);
    v.second = data.ConsumeIntegralInRange(0, 59);
    return v;
}

}  // namespace tavorel::fuzz
