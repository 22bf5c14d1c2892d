#pragma once

// Wine answers like Windows, but keeps no creation time on the Linux disks under it, and differs
// in a few more ways that the tests allow for there only, saying so.

namespace tavorel::testing {

[[nodiscard]] bool RunningUnderWine();

}  // namespace tavorel::testing
