#pragma once

// The system's own FileSystem, every call passed through. A test derives from it and overrides
// only the calls it watches or breaks (a reading broken in ReadTimes or ReadAttributes is broken
// in ReadState too); WatchedFileSystem serves the window's and the lists' tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "file_system_watch.h"
#include "system_file_system.h"

namespace tavorel::testing {

class ForwardingFileSystem : public FileSystem {
  public:
    TimesReading ReadTimes(const std::string& path) const override { return real_.ReadTimes(path); }
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override {
        return real_.WriteTimes(path, change);
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        return real_.ReadAttributes(path);
    }
    FileState ReadState(const std::string& path) const override { return real_.ReadState(path); }
    AttributesReading AttributesWritten(const std::string& path, const FileState& before,
                                        std::uint32_t value) const override {
        return real_.AttributesWritten(path, before, value);
    }
    FileFailure WriteAttributes(const std::string& path, std::uint32_t value) override {
        return real_.WriteAttributes(path, value);
    }
    FileFailure RestoreAttributes(const std::string& path,
                                  const AttributesReading& before) override {
        return real_.RestoreAttributes(path, before);
    }
    void BeginBatch() override { real_.BeginBatch(); }
    BatchEnd EndBatch() override { return real_.EndBatch(); }
    std::optional<FolderContents> ListFolder(const std::string& path) const override {
        return real_.ListFolder(path);
    }
    TreeFolder ListTreeFolder(const TreeRoute& route) const override {
        return real_.ListTreeFolder(route);
    }
    CreationTimeSupport CanSetCreationTime(const std::string& folder) const override {
        return real_.CanSetCreationTime(folder);
    }
    PathEntry EntryAt(const std::string& path) const override { return real_.EntryAt(path); }
    bool IsFolder(const std::string& path) const override { return real_.IsFolder(path); }
    bool IsFile(const std::string& path) const override { return real_.IsFile(path); }
    std::vector<Drive> Drives() const override { return real_.Drives(); }
    DiskKind DiskKindOf(const std::string& folder) const override {
        return real_.DiskKindOf(folder);
    }
    std::string ProgramFolder() const override { return real_.ProgramFolder(); }

  protected:
    // The walk over a tree is the base's (through ListTreeFolder, which a test may override)
    // unless a test asks for the system's own.
    [[nodiscard]] const FileSystem& Real() const { return real_; }

  private:
    SystemFileSystem real_;
};

// The system's file system, watched as FileSystemWatch says: a test sets and reads its members.
class WatchedFileSystem : public ForwardingFileSystem, public FileSystemWatch {
  public:
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override;
    FileFailure WriteAttributes(const std::string& path, std::uint32_t value) override;
    FileFailure RestoreAttributes(const std::string& path,
                                  const AttributesReading& before) override;
    std::optional<FolderContents> ListFolder(const std::string& path) const override;
    TreeFolder ListTreeFolder(const TreeRoute& route) const override;
    // The system's own walk, its listings counted and the folders of `unreadable` refused.
    std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const override;
    std::vector<Drive> Drives() const override;
    std::string ProgramFolder() const override { return programFolder; }
    // None unless `lendsInstances`: the tests' passes then read and write every file through
    // this instance, where they watch and break it.
    std::unique_ptr<FileSystem> Another() const override {
        return lendsInstances ? std::make_unique<SystemFileSystem>() : nullptr;
    }
    CreationTimeSupport CanSetCreationTime(const std::string& folder) const override {
        return creationSupport ? *creationSupport
                               : ForwardingFileSystem::CanSetCreationTime(folder);
    }
};

}  // namespace tavorel::testing
