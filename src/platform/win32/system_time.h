#pragma once

// Our FILETIME and SYSTEMTIME (src/core) and the system's have the same layout but are distinct
// types; windows.h must not reach the core, so the conversions are spelled out field by field.

#include <windows.h>

#include "core/time/date_time.h"
#include "core/time/file_time.h"

namespace tavorel::win32 {

[[nodiscard]] ::FILETIME ToSystem(tavorel::FILETIME value);
[[nodiscard]] tavorel::FILETIME FromSystem(const ::FILETIME& value);
[[nodiscard]] ::SYSTEMTIME ToSystem(const tavorel::SYSTEMTIME& value);
[[nodiscard]] tavorel::SYSTEMTIME FromSystem(const ::SYSTEMTIME& value);
[[nodiscard]] ::SYSTEMTIME SystemTimeOf(const DateTime& value);
[[nodiscard]] DateTime DateTimeOf(const ::SYSTEMTIME& value);

}  // namespace tavorel::win32
