#pragma once

// A change's number in the history: the newer the change, the larger.

#include <cstdint>

namespace tavorel {

using ChangeId = std::int64_t;

}  // namespace tavorel
