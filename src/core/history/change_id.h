#pragma once

// A change's number in the history: the newer the change, the larger.

#include <cstdint>

namespace tavorel {

using ChangeId = std::int64_t;

// What took back a change that had nothing left to put back (every file it wrote held again
// what it had found): no change of the history, numbered before them all.
inline constexpr ChangeId kNoUndoNeeded = 0;

}  // namespace tavorel
