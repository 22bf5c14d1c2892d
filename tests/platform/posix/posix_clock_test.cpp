#include "posix_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include "core/time/file_time.h"

namespace tavorel {
namespace {

// A zone that is a fixed number of seconds ahead, so that the clock's use of it shows.
class FixedOffsetZone : public TimeZone {
  public:
    explicit FixedOffsetZone(std::int64_t seconds) : seconds_(seconds) {}
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        return *FileTimeFromUnixSeconds(UnixSeconds(local) - seconds_);
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override {
        return *FileTimeFromUnixSeconds(UnixSeconds(utc) + seconds_);
    }

  private:
    std::int64_t seconds_;
};

std::int64_t AsSeconds(const DateTime& value) {
    return UnixSeconds(*SystemTimeToFileTime(SystemTimeFromDateTime(value)));
}

TEST(PosixClockTest, ShowsTheSystemTimeInTheZoneGiven) {
    const FixedOffsetZone zone(5 * 3600 + 30 * 60);
    const PosixClock clock(zone);
    // The clock the program reads: time() reads a coarser one, which may still show the second
    // before when the program's has passed into the next.
    const auto seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec;
    };
    const time_t before = seconds();
    const DateTime now = clock.Now();
    const time_t after = seconds();
    EXPECT_GE(AsSeconds(now), before + 5 * 3600 + 1800);
    EXPECT_LE(AsSeconds(now), after + 5 * 3600 + 1800);
    EXPECT_TRUE(IsValidDateTime(now));
}

}  // namespace
}  // namespace tavorel
