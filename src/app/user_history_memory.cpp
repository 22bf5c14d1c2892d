#include "core/history/memory_history.h"
#include "system_services.h"

namespace tavorel {

// A build without SQLite: the changes can be undone until the program ends.
std::unique_ptr<History> MakeUserHistory() { return std::make_unique<MemoryHistory>(); }

}  // namespace tavorel
