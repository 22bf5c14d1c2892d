#include <stdlib.h>
#include <time.h>

#include "scoped_time_zone.h"

namespace tavorel::testing {

// The C runtime's zone, which reads TZ in its own short form ("EST5EDT"): what libraries that
// call localtime see.
ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
    if (const char* current = getenv("TZ")) previous_ = current;
    _putenv_s("TZ", zone.c_str());
    _tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    _putenv_s("TZ", previous_ ? previous_->c_str() : "");
    _tzset();
}

}  // namespace tavorel::testing
