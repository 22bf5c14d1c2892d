#pragma once

// Which process writes a change, so that a change still being written by another window is not
// taken for one that a crash cut short: the process's number and when it started, since
// numbers are given again.

#include <string>

namespace tavorel {

[[nodiscard]] std::string CurrentProcessOwner();
// Whether the process that `owner` names still runs.
[[nodiscard]] bool OwnerRuns(const std::string& owner);

}  // namespace tavorel
