/*
 * Answers no: a POSIX build is not a Windows program under Wine.
 */
#include "wine.h"

namespace tavorel::testing {

bool RunningUnderWine() { return false; }

}  // namespace tavorel::testing
