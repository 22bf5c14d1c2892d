/*
 * Checks that CachingRegional returns the same texts as the settings it wraps while asking them
 * less often. CountingRegional stands behind the cache, formats through a real FrenchRegional and
 * counts each formatting call. Expected texts are taken from its french member directly, so the
 * comparisons do not add to the count.
 */
#include "core/caching_regional.h"

#include <gtest/gtest.h>

#include "core/french_regional.h"

namespace tavorel {
namespace {

// Counts what reaches the regional settings behind the cache.
class CountingRegional final : public Regional {
  public:
    // The comma operator counts first, then returns the text. The counter is mutable because the
    // interface's methods are const.
    std::string ShortDate(const DateTime& v) const override { return ++calls, french.ShortDate(v); }
    std::string LongTime(const DateTime& v) const override { return ++calls, french.LongTime(v); }
    std::string LongDate(const DateTime& v) const override { return ++calls, french.LongDate(v); }
    // Not counted, so the total speaks of formatted texts alone.
    const ReadingRules& Rules() const override { return french.Rules(); }

    FrenchRegional french;
    mutable int calls = 0;
};

TEST(CachingRegional, GivesTheSameTextsAndFormatsEachDayAndTimeOnce) {
    CountingRegional inner;
    const CachingRegional cached(inner);
    for (int round = 0; round < 3; ++round) {
        for (int day = 1; day <= 28; ++day) {
            // The 28 values differ in day and also in time of day, so no two of them can share a
            // cached text.
            const DateTime value{2007, 2, day, day % 24, (day * 7) % 60, day % 3};
            EXPECT_EQ(cached.ShortDate(value), inner.french.ShortDate(value));
            EXPECT_EQ(cached.LongDate(value), inner.french.LongDate(value));
            EXPECT_EQ(cached.LongTime(value), inner.french.LongTime(value));
        }
    }
    // The 3 stands for the kinds of text, not the rounds: 3 * 28 = 84 calls, where no cache would
    // make 252.
    EXPECT_EQ(inner.calls, 3 * 28);
}

TEST(CachingRegional, KeepsDaysAndTimesOfDayApart) {
    CountingRegional inner;
    const CachingRegional cached(inner);
    // The same time on another day, the same day at another time: each text from its own fields.
    EXPECT_EQ(cached.LongDate({2007, 12, 25, 14, 30, 0}), "mardi 25 décembre 2007");
    // Only the year differs from the date above, so a cache keyed on day and month alone would
    // answer "mardi".
    EXPECT_EQ(cached.LongDate({2008, 12, 25, 14, 30, 0}), "jeudi 25 décembre 2008");
    EXPECT_EQ(cached.LongTime({2007, 12, 25, 14, 30, 0}), "14:30:00");
    EXPECT_EQ(cached.LongTime({2007, 12, 25, 14, 30, 1}), "14:30:01");
    EXPECT_EQ(cached.ShortDate({2007, 1, 2, 0, 0, 0}), "02/01/2007");
    // Day and month are swapped from the line above, which catches a key that mixes them up.
    EXPECT_EQ(cached.ShortDate({2007, 2, 1, 0, 0, 0}), "01/02/2007");
}

}  // namespace
}  // namespace tavorel
