#include "core/text/join_path.h"

namespace tavorel {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path.push_back('/');
    path.append(name);
    return path;
}

}  // namespace tavorel
