#include "sqlite_history.h"
#include "system_services.h"

namespace tavorel {

std::unique_ptr<History> MakeUserHistory() {
    return std::make_unique<SqliteHistory>(SqliteHistoryOptions{UserHistoryPath()});
}

}  // namespace tavorel
