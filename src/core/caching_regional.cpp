/*
 * Keeps formatted texts in three maps and asks the wrapped Regional only on a miss. Even const
 * calls change the maps, and no lock guards them, so calls on one object must not overlap.
 */
#include "caching_regional.h"

namespace tavorel {
namespace {

// Enough for every time of a day and for years of days; past it a cache starts afresh.
constexpr std::size_t kMaxEntries = 100'000;

// Months stay below 16 and days below 32, so no two dates share a key: 25/12/2007 gives (2007 * 16
// + 12) * 32 + 25 = 1027993.
long long DayKey(const DateTime& v) {
    return (static_cast<long long>(v.year) * 16 + v.month) * 32 + v.day;
}
long long TimeKey(const DateTime& v) { return (v.hour * 60LL + v.minute) * 60 + v.second; }

}  // namespace

template <typename Format>
const std::string& CachingRegional::Lookup(Cache& cache, long long key, Format format) const {
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    // Cleared before the insertion, so the returned reference is to a live entry; callers copy it
    // before another lookup can clear the map.
    if (cache.size() >= kMaxEntries) cache.clear();
    return cache.emplace(key, format()).first->second;
}

std::string CachingRegional::ShortDate(const DateTime& value) const {
    return Lookup(shortDates_, DayKey(value), [&] { return inner_.ShortDate(value); });
}

std::string CachingRegional::LongTime(const DateTime& value) const {
    return Lookup(longTimes_, TimeKey(value), [&] { return inner_.LongTime(value); });
}

std::string CachingRegional::LongDate(const DateTime& value) const {
    return Lookup(longDates_, DayKey(value), [&] { return inner_.LongDate(value); });
}

}  // namespace tavorel
