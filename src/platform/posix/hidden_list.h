#pragma once

// A folder's `.hidden` file, the desktop file managers' list of names to hide: one exact file
// name a line, no patterns, no trimming.

#include <string>
#include <string_view>

#include "core/file_system.h"

namespace tavorel {

[[nodiscard]] bool HiddenListHas(std::string_view content, std::string_view name);
// The content with the name added at the end, or with every line naming it taken out; the
// other lines are kept byte for byte.
[[nodiscard]] std::string HiddenListWith(std::string_view content, std::string_view name);
[[nodiscard]] std::string HiddenListWithout(std::string_view content, std::string_view name);

// False also when the folder has no readable list.
[[nodiscard]] bool IsListedAsHidden(const std::string& folder, std::string_view name);

// Adds or removes the name. The list is replaced atomically and left untouched when the name is
// already as wanted; it is never written through a symbolic link (AccessDenied).
[[nodiscard]] FileFailure SetListedAsHidden(const std::string& folder, std::string_view name,
                                            bool hidden);

}  // namespace tavorel
