/*
 * Counts, hooks and refuses file system calls before passing them on to the system's own. Writes
 * run the test's hook first; folder readings are checked against `unreadable`, whether they come
 * singly, by route or through a walk.
 */
#include "forwarding_file_system.h"

#include "core/text/join_path.h"
#include "watched_tree_walk.h"

namespace tavorel::testing {

// The hook runs before the system is asked, so what it changes on the disk is what this write
// meets. A write that fails is counted too.
TimesWriting WatchedFileSystem::WriteTimes(const std::string& path, const TimesChange& change) {
    if (beforeWrite) beforeWrite(path);
    ++writes;
    return ForwardingFileSystem::WriteTimes(path, change);
}

FileFailure WatchedFileSystem::WriteAttributes(const std::string& path, std::uint32_t value) {
    if (beforeWrite) beforeWrite(path);
    ++writes;
    return ForwardingFileSystem::WriteAttributes(path, value);
}

FileFailure WatchedFileSystem::RestoreAttributes(const std::string& path,
                                                 const AttributesReading& before) {
    if (beforeWrite) beforeWrite(path);
    ++writes;
    return ForwardingFileSystem::RestoreAttributes(path, before);
}

std::optional<FolderContents> WatchedFileSystem::ListFolder(const std::string& path) const {
    ++listings;
    if (unreadable.count(path) != 0) return std::nullopt;
    return ForwardingFileSystem::ListFolder(path);
}

TreeFolder WatchedFileSystem::ListTreeFolder(const TreeRoute& route) const {
    ++listings;
    std::string path = route.top;
    // Rebuilds the full path, since `unreadable` is matched by its exact text.
    for (const std::string& name : route.names) path = JoinPath(path, name);
    if (unreadable.count(path) != 0) return {FileFailure::AccessDenied, {}, {}, {}};
    return ForwardingFileSystem::ListTreeFolder(route);
}

std::unique_ptr<TreeWalk> WatchedFileSystem::WalkTree(const std::string& top) const {
    // `top` is copied because the walk outlives this call; `this` is not, so the file system must
    // outlive the walk.
    const auto before = [this, top](const WatchedTreeWalk::Names& names) {
        ++listings;
        std::string path = top;
        for (const std::string& name : names) path = JoinPath(path, name);
        return unreadable.count(path) != 0 ? FileFailure::AccessDenied : FileFailure::None;
    };
    return std::make_unique<WatchedTreeWalk>(Real().WalkTree(top), before, nullptr);
}

std::vector<Drive> WatchedFileSystem::Drives() const {
    // An empty list stands for the system's drives, so it cannot express a machine without drives.
    return drives.empty() ? ForwardingFileSystem::Drives() : drives;
}

}  // namespace tavorel::testing
