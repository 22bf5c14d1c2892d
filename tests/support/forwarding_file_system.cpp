#include "forwarding_file_system.h"

namespace tavorel::testing {

TimesWriting WatchedFileSystem::WriteTimes(const std::string& path, const FileTimes& times) {
    if (beforeWrite) beforeWrite(path);
    ++writes;
    return ForwardingFileSystem::WriteTimes(path, times);
}

FileFailure WatchedFileSystem::WriteAttributes(const std::string& path, int value) {
    if (beforeWrite) beforeWrite(path);
    ++writes;
    return ForwardingFileSystem::WriteAttributes(path, value);
}

bool WatchedFileSystem::ListFolder(const std::string& path, FolderContents& out) const {
    ++listings;
    if (unreadable.count(path) != 0) return false;
    return ForwardingFileSystem::ListFolder(path, out);
}

std::vector<Drive> WatchedFileSystem::Drives() const {
    return drives.empty() ? ForwardingFileSystem::Drives() : drives;
}

}  // namespace tavorel::testing
