/*
 * Reads the system's local time and converts it to DateTime.
 */
#include "win32_clock.h"

#include "system_time.h"

namespace tavorel {

DateTime Win32Clock::Now() const {
    ::SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return win32::DateTimeOf(now);
}

}  // namespace tavorel
