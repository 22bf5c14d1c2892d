#pragma once

#include "core/services/file_system_values.h"

namespace tavorel {

[[nodiscard]] FileFailure FileFailureFromErrno(int error);

// As FileFailureFromErrno, but a disk without room tells which room it lacks: space, or the
// file slots (inodes) that a new file needs, as the folder's disk says (`folder` a descriptor
// of a folder on it).
[[nodiscard]] FileFailure FileFailureFromErrnoIn(int error, int folder);

}  // namespace tavorel
