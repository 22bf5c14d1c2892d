#include "forwarding_file_system.h"

#include "core/text/join_path.h"

namespace tavorel::testing {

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
    for (const std::string& name : route.names) path = JoinPath(path, name);
    if (unreadable.count(path) != 0) return {FileFailure::AccessDenied, {}, {}, {}};
    return ForwardingFileSystem::ListTreeFolder(route);
}

std::vector<Drive> WatchedFileSystem::Drives() const {
    return drives.empty() ? ForwardingFileSystem::Drives() : drives;
}

}  // namespace tavorel::testing
