#pragma once

#include <string>
#include <string_view>

namespace tavorel {

// The folder, "/", the name; a folder that already ends in a separator (a drive root such as
// "/" or "C:\") gets no second one.
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace tavorel
