/*
 * Works out the name of the date and time locale from the environment, and recognises the names of
 * the default one.
 */
#include "posix_time_locale.h"

#include <cstdlib>

namespace tavorel {
namespace {

// Returns a copy, since a later change to the environment may overwrite what getenv points to.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

bool IsPosixDefaultLocaleName(std::string_view name) {
    // An unset locale is the POSIX one.
    if (name.empty()) return true;
    // "C.UTF-8" is cut to "C"; without a '.' or '@' the whole name is kept.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

std::string TimeLocaleName(const std::optional<std::string>& lcAll,
                           const std::optional<std::string>& lcTime,
                           const std::optional<std::string>& lang) {
    for (const auto* value : {&lcAll, &lcTime, &lang}) {
        if (value->has_value() && !(*value)->empty()) return **value;
    }
    return {};
}

std::string TimeLocaleNameFromEnvironment() {
    return TimeLocaleName(Variable("LC_ALL"), Variable("LC_TIME"), Variable("LANG"));
}

}  // namespace tavorel
