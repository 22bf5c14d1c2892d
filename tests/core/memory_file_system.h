#pragma once

// Files in memory for the core's tests: their times and attribute values, folders of names,
// writes that may be refused, and a disk that keeps last writes to the even second.

#include <map>
#include <set>
#include <string>

#include "core/file_system.h"

namespace tavorel::testing {

class MemoryFileSystem : public FileSystem {
  public:
    struct File {
        FileTimes times;
        int attributes = 0;
    };
    std::map<std::string, File> files;
    std::set<std::string> refused;
    int batchesBegun = 0;
    int batchesEnded = 0;
    PathFailure batchEnd;
    std::map<std::string, FolderContents> folders;
    bool evenSeconds = false;  // last writes kept to the even second, as FAT keeps them

    TimesReading ReadTimes(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return {FileFailure::NotFound, {}};
        return {FileFailure::None, it->second.times};
    }
    TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override {
        if (refused.contains(path)) return {FileFailure::AccessDenied, FileFailure::None};
        FileTimes kept = times;
        if (evenSeconds) {
            kept.lastWrite = FileTimeFromTicks(Ticks(times.lastWrite) -
                                               Ticks(times.lastWrite) % (2 * kTicksPerSecond));
        }
        files.at(path).times = kept;
        return {};
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return {FileFailure::NotFound, 0};
        return {FileFailure::None, it->second.attributes};
    }
    FileFailure WriteAttributes(const std::string& path, int value) override {
        if (refused.contains(path)) return FileFailure::AccessDenied;
        files.at(path).attributes = value;
        return FileFailure::None;
    }
    void BeginBatch() override { ++batchesBegun; }
    PathFailure EndBatch() override {
        ++batchesEnded;
        return batchEnd;
    }
    bool ListFolder(const std::string& path, FolderContents& out) const override {
        const auto it = folders.find(path);
        if (it == folders.end()) return false;
        out = it->second;
        return true;
    }
    bool IsFolder(const std::string&) const override { return false; }
    bool IsFile(const std::string& path) const override { return files.contains(path); }
    std::vector<Drive> Drives() const override { return {}; }
    std::string ProgramFolder() const override { return "/opt"; }
};

}  // namespace tavorel::testing
