#pragma once

#include <string>
#include <unordered_map>

#include "regional.h"

namespace tavorel {

// Formatting through the system's locale costs microseconds a text, and a folder-wide pass
// formats three dates and three times a file, over files that mostly share their days. Dates
// and times are formatted once each and then taken from here; a date's text depends on its day
// alone, a time's on its time of day alone.
class CachingRegional final : public Regional {
  public:
    explicit CachingRegional(const Regional& inner) : inner_(inner) {}

    [[nodiscard]] std::string ShortDate(const DateTime& value) const override;
    [[nodiscard]] std::string LongTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override { return inner_.Rules(); }

  private:
    using Cache = std::unordered_map<long long, std::string>;
    template <typename Format>
    const std::string& Lookup(Cache& cache, long long key, Format format) const;

    const Regional& inner_;
    mutable Cache shortDates_;
    mutable Cache longDates_;
    mutable Cache longTimes_;
};

}  // namespace tavorel
