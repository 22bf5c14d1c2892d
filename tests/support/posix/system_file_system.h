#pragma once

// The system's own FileSystem, as the program uses it on Linux.

#include "posix_file_system.h"

namespace tavorel::testing {
using SystemFileSystem = PosixFileSystem;
}  // namespace tavorel::testing
