/*
 * Walks a tree by keeping only the route from the top, names and identities side by side, and
 * having the file system list that whole route anew at each step.
 */
#include "core/services/tree_walk.h"

#include "core/services/file_system.h"

namespace tavorel {

RouteTreeWalk::RouteTreeWalk(const FileSystem& fileSystem, const std::string& top)
    : fileSystem_(fileSystem), route_{top, {}, {FileIdentity{}}} {}

TreeFolder RouteTreeWalk::ListTop() {
    TreeFolder top = fileSystem_.ListTreeFolder(route_);
    // The constructor left the top's identity unknown; from here on the route carries the listed
    // one.
    if (top.ok()) route_.identities.front() = top.identity;
    return top;
}

TreeFolder RouteTreeWalk::Enter(const ListedFolder& sub) {
    route_.names.push_back(sub.name);
    route_.identities.push_back(sub.identity);
    TreeFolder folder = fileSystem_.ListTreeFolder(route_);
    // The failed folder comes off the route again, so Leave belongs only to an Enter that
    // succeeded.
    if (!folder.ok()) Leave();
    return folder;
}

void RouteTreeWalk::Leave() {
    if (route_.names.empty()) return;
    route_.names.pop_back();
    route_.identities.pop_back();
}

}  // namespace tavorel
