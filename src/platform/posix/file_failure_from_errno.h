#pragma once

#include "core/file_system.h"

namespace tavorel {

[[nodiscard]] FileFailure FileFailureFromErrno(int error);

}  // namespace tavorel
