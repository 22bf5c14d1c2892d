#pragma once

// Time zones that change clocks as Paris and New York do, for the core's tests: the rules in
// force since 2007, computed here so that no test depends on the machine's zone tables. They
// settle the repeated and the skipped hour as every TimeZone does (core/time/time_zone.h).

#include <cstdint>

#include "core/time/date_time.h"
#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel::testing {

class DaylightZone final : public TimeZone {
  public:
    // Europe/Paris: UTC+1, +2 from the last Sunday of March to the last Sunday of October,
    // changing at 01:00 UTC.
    static DaylightZone Paris() { return DaylightZone(60, Rule::European); }
    // America/New_York: UTC-5, -4 from the second Sunday of March to the first Sunday of
    // November, changing at 02:00 local.
    static DaylightZone NewYork() { return DaylightZone(-300, Rule::American); }

    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        const std::int64_t wall = Seconds(local);
        const std::int64_t before = OffsetAt(wall - kDay);
        const std::int64_t after = OffsetAt(wall + kDay);
        const bool beforeFits = OffsetAt(wall - before) == before;
        const bool afterFits = OffsetAt(wall - after) == after;
        std::int64_t utc = wall - before;
        if (beforeFits && afterFits) {
            utc = wall - before < wall - after ? wall - before : wall - after;
        } else if (afterFits) {
            utc = wall - after;
        }
        return Moved(local, utc - wall);
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override {
        return Moved(utc, OffsetAt(Seconds(utc)));
    }

  private:
    enum class Rule { European, American };
    static constexpr std::int64_t kDay = 86'400;

    DaylightZone(int standardMinutes, Rule rule) : standard_(standardMinutes * 60), rule_(rule) {}

    static std::int64_t Seconds(FILETIME t) { return SecondsSince1601(t); }
    static FILETIME Moved(FILETIME t, std::int64_t seconds) {
        return FileTimeFromTicks(Ticks(t) + static_cast<std::uint64_t>(seconds * kTicksPerSecond));
    }
    // Seconds since 1601 of a date at a UTC hour.
    static std::int64_t At(int year, int month, int day, int hour) {
        return SecondsSince1601(
            *SystemTimeToFileTime(SystemTimeFromDateTime({year, month, day, hour, 0, 0})));
    }
    // The day of month of the n-th Sunday (n = 5 for the last one).
    static int Sunday(int year, int month, int n) {
        int first = 1;
        while (DayOfWeek(year, month, first) != 0) ++first;
        int day = first + 7 * (n - 1);
        while (day > DaysInMonth(year, month)) day -= 7;
        return day;
    }
    [[nodiscard]] std::int64_t OffsetAt(std::int64_t utcSeconds) const {
        const FILETIME t =
            FileTimeFromTicks(static_cast<std::uint64_t>(utcSeconds) * kTicksPerSecond);
        const int year = FileTimeToSystemTime(t)->wYear;
        std::int64_t start = 0;
        std::int64_t end = 0;
        if (rule_ == Rule::European) {
            start = At(year, 3, Sunday(year, 3, 5), 1);
            end = At(year, 10, Sunday(year, 10, 5), 1);
        } else {
            start = At(year, 3, Sunday(year, 3, 2), 2) - standard_;
            end = At(year, 11, Sunday(year, 11, 1), 2) - standard_ - 3600;
        }
        return utcSeconds >= start && utcSeconds < end ? standard_ + 3600 : standard_;
    }

    std::int64_t standard_;
    Rule rule_;
};

}  // namespace tavorel::testing
