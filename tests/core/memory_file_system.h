#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace tavorel::testing {

// Files in memory: their times, attribute values and permission bits, each with an identity;
// writes that may be refused, a hook before each, and a batch whose end may fail; folders of
// listed files, and a disk that may keep last writes to the even second, as FAT does.
class MemoryFileSystem : public FileSystem {
  public:
    struct File {
        FileTimes times;
        std::uint32_t attributes = 0;
        std::uint32_t permissions = 0644;
        FileIdentity identity{};
    };
    std::map<std::string, File> files;
    std::set<std::string> refused;
    std::function<void(const std::string&)> beforeWrite;
    int batchesBegun = 0;
    int batchesEnded = 0;
    int reads = 0;
    int writes = 0;
    // Set by the test beforehand; EndBatch hands it back as it stands.
    BatchEnd batchEnd;
    std::map<std::string, FolderContents> folders;
    bool evenSeconds = false;

    // The identity follows the size of the map, so distinct paths get distinct numbers as long as
    // each is added once and none is erased in between.
    void Add(const std::string& path, FileTimes times, std::uint32_t attributes) {
        files[path] = {times, attributes, 0644, {1, files.size() + 1}};
    }

    TimesReading ReadTimes(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return {FileFailure::NotFound, {}};
        return {FileFailure::None, it->second.times};
    }
    FileState ReadState(const std::string& path) const override {
        ++const_cast<MemoryFileSystem*>(this)->reads;
        const auto it = files.find(path);
        if (it == files.end()) return {{FileFailure::NotFound, {}}, {FileFailure::NotFound}, {}};
        return {{FileFailure::None, it->second.times},
                {FileFailure::None, it->second.attributes, it->second.permissions},
                it->second.identity};
    }
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override {
        if (beforeWrite) beforeWrite(path);
        ++writes;
        if (refused.contains(path)) return {FileFailure::AccessDenied, FileFailure::None};
        FileTimes& times = files.at(path).times;
        if (change.creation) times.creation = *change.creation;
        if (change.lastAccess) times.lastAccess = *change.lastAccess;
        if (change.lastWrite) times.lastWrite = *change.lastWrite;
        if (change.lastWrite && evenSeconds) {
            times.lastWrite = FileTimeFromTicks(Ticks(times.lastWrite) -
                                                Ticks(times.lastWrite) % (2 * kTicksPerSecond));
        }
        times.beyondTicks = change.beyondTicks;
        return {};
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return {FileFailure::NotFound};
        return {FileFailure::None, it->second.attributes, it->second.permissions};
    }
    // Read-only as Linux keeps it: every write permission bit taken away.
    FileFailure WriteAttributes(const std::string& path, std::uint32_t value) override {
        if (beforeWrite) beforeWrite(path);
        ++writes;
        if (refused.contains(path)) return FileFailure::AccessDenied;
        File& file = files.at(path);
        file.attributes = value;
        file.permissions = (value & 1) != 0 ? file.permissions & ~0222u : file.permissions | 0200u;
        return FileFailure::None;
    }
    FileFailure RestoreAttributes(const std::string& path,
                                  const AttributesReading& before) override {
        const FileFailure failure = WriteAttributes(path, before.value);
        if (failure == FileFailure::None) files.at(path).permissions = before.permissions;
        return failure;
    }
    void BeginBatch() override { ++batchesBegun; }
    BatchEnd EndBatch() override {
        ++batchesEnded;
        // What the batch could not record, the files did not get.
        for (const std::string& path : batchEnd.files) files.at(path).attributes &= ~2u;
        return batchEnd;
    }
    std::optional<FolderContents> ListFolder(const std::string& path) const override {
        const auto it = folders.find(path);
        if (it == folders.end()) return std::nullopt;
        return it->second;
    }
    // Where a folder has an identity here, the tree walk is given it and each subfolder's; one
    // in openedIdentities only is known once opened, as where a listing gives no identity.
    TreeFolder ListTreeFolder(const TreeRoute& route) const override {
        std::string path = route.top;
        for (const std::string& name : route.names) path += "/" + name;
        TreeFolder out = FileSystem::ListTreeFolder(route);
        if (const auto it = folderIdentities.find(path); it != folderIdentities.end()) {
            out.identity = it->second;
        }
        if (const auto it = openedIdentities.find(path); it != openedIdentities.end()) {
            out.identity = it->second;
        }
        for (ListedFolder& folder : out.folders) {
            const auto it = folderIdentities.find(path + "/" + folder.name);
            if (it != folderIdentities.end()) folder.identity = it->second;
        }
        return out;
    }
    std::map<std::string, FileIdentity> folderIdentities;
    std::map<std::string, FileIdentity> openedIdentities;
    bool IsFolder(const std::string&) const override { return false; }
    bool IsFile(const std::string& path) const override { return files.contains(path); }
    std::vector<Drive> Drives() const override { return {}; }
    std::string ProgramFolder() const override { return "/opt"; }
};

}  // namespace tavorel::testing
