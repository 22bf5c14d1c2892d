#pragma once

// French (France) conventions, fixed: what the window uses under the C or POSIX locale, and
// what its tests use so that they never depend on the machine's locale.
// "25/12/2007", "14:30:00", "mardi 25 décembre 2007".

#include "core/regional/pattern_regional.h"

namespace tavorel {

[[nodiscard]] RegionalPatterns FrenchPatterns();

class FrenchRegional final : public PatternRegional {
  public:
    FrenchRegional() : PatternRegional(FrenchPatterns()) {}
};

}  // namespace tavorel
