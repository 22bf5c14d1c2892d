#pragma once

// Which locale the C library uses for dates and times, from the environment as POSIX defines
// it. QLocale::system() formats dates by that locale but reports the numeric one through
// language() and name(), so a user with LC_TIME=C is not seen there.

#include <optional>
#include <string>
#include <string_view>

namespace tavorel {

// "C", "POSIX", "C.UTF-8", "C.utf8": the locale a system falls back to, English by accident.
[[nodiscard]] bool IsPosixDefaultLocaleName(std::string_view name);

// The first of LC_ALL, LC_TIME and LANG that is set and not empty; empty when none is.
[[nodiscard]] std::string TimeLocaleName(const std::optional<std::string>& lcAll,
                                         const std::optional<std::string>& lcTime,
                                         const std::optional<std::string>& lang);

// Reads the process's environment.
[[nodiscard]] std::string TimeLocaleNameFromEnvironment();

}  // namespace tavorel
