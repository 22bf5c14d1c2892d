/*
 * Swaps the process-wide TZ variable and puts it back, calling tzset after each change so the C
 * library's local times follow it.
 */
#include <stdlib.h>
#include <time.h>

#include "scoped_time_zone.h"

namespace tavorel::testing {

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
    if (const char* current = getenv("TZ")) previous_ = current;
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (previous_) {
        setenv("TZ", previous_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace tavorel::testing
