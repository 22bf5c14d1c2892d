#pragma once

// The system's own FileSystem, as the program uses it on Windows.

#include "win32_file_system.h"

namespace tavorel::testing {
using SystemFileSystem = Win32FileSystem;
}  // namespace tavorel::testing
