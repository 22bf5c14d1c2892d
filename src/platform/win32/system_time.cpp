/*
 * Copies times between the core's types and the system's, field by field. The DateTime conversions
 * go through the core's SYSTEMTIME, so the calendar mapping stays in the core and only the copying
 * happens here.
 */
#include "system_time.h"

namespace tavorel::win32 {

::FILETIME ToSystem(tavorel::FILETIME value) {
    ::FILETIME out{};
    out.dwLowDateTime = value.dwLowDateTime;
    out.dwHighDateTime = value.dwHighDateTime;
    return out;
}

tavorel::FILETIME FromSystem(const ::FILETIME& value) {
    return tavorel::FILETIME{value.dwLowDateTime, value.dwHighDateTime};
}

::SYSTEMTIME ToSystem(const tavorel::SYSTEMTIME& value) {
    ::SYSTEMTIME out{};
    out.wYear = value.wYear;
    out.wMonth = value.wMonth;
    out.wDayOfWeek = value.wDayOfWeek;
    out.wDay = value.wDay;
    out.wHour = value.wHour;
    out.wMinute = value.wMinute;
    out.wSecond = value.wSecond;
    out.wMilliseconds = value.wMilliseconds;
    return out;
}

tavorel::SYSTEMTIME FromSystem(const ::SYSTEMTIME& value) {
    // The values are given by position, so they must follow the field order of the core's struct,
    // where the day of the week stands between month and day.
    return tavorel::SYSTEMTIME{value.wYear, value.wMonth,  value.wDayOfWeek, value.wDay,
                               value.wHour, value.wMinute, value.wSecond,    value.wMilliseconds};
}

::SYSTEMTIME SystemTimeOf(const DateTime& value) {
    return ToSystem(tavorel::SystemTimeFromDateTime(value));
}

DateTime DateTimeOf(const ::SYSTEMTIME& value) {
    return tavorel::DateTimeFromSystemTime(FromSystem(value));
}

}  // namespace tavorel::win32
