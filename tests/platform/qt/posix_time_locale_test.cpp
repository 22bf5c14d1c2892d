/*
 * Checks how the locale name for times is chosen from three optional environment values, and how
 * the POSIX default locale is told from a named one.
 */
#include "posix_time_locale.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

TEST(IsPosixDefaultLocaleName, KnowsTheDefaultLocaleUnderItsNames) {
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"", true},       {"C", true},
        {"POSIX", true},  {"C.UTF-8", true},
        {"C.utf8", true}, {"fr_FR.UTF-8", false},
        {"fr_FR", false}, {"en_US", false},
        {"Ca_ES", false}, {"de_DE@euro", false},
        {"CA", false},
    };
    // A leading C is not enough: Ca_ES and CA begin with it and are still refused, while C.UTF-8
    // passes.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPosixDefaultLocaleName(c.name), c.expected) << '"' << c.name << '"';
    }
}

TEST(TimeLocaleName, FollowsThePosixOrderOfVariables) {
    using O = std::optional<std::string>;
    // The arguments stand in order of strength: C in the first wins over both languages behind it.
    EXPECT_EQ(TimeLocaleName(O("C"), O("fr_FR.UTF-8"), O("de_DE.UTF-8")), "C");
    EXPECT_EQ(TimeLocaleName(std::nullopt, O("C"), O("fr_FR.UTF-8")), "C");
    EXPECT_EQ(TimeLocaleName(std::nullopt, std::nullopt, O("fr_FR.UTF-8")), "fr_FR.UTF-8");
    // An empty variable counts as unset.
    EXPECT_EQ(TimeLocaleName(O(""), O(""), O("de_DE.UTF-8")), "de_DE.UTF-8");
    EXPECT_EQ(TimeLocaleName(std::nullopt, std::nullopt, std::nullopt), "");
}

}  // namespace
}  // namespace tavorel
