#pragma once

// The file list's name pattern.

#include <string_view>

namespace tavorel {

// '*' stands for any run of characters, '?' for exactly one; letters match in either case
// (ASCII). As in the classic file list, a pattern ending in ".*" also matches names without that
// extension, so "*.*" lists every file, those without a dot included.
[[nodiscard]] bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace tavorel
