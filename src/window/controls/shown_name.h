#pragma once

#include <QString>
#include <string_view>

namespace tavorel {

// A name or path of the system as the window shows it. A byte that is not part of valid UTF-8
// (a name written in another encoding) shows as U+FFFD, the replacement mark, one a byte; the
// name itself, as the program hands it back to the system, keeps its bytes.
[[nodiscard]] QString ShownName(std::string_view systemName);

}  // namespace tavorel
