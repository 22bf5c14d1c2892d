#pragma once

// The system's own FileSystem, every call passed through. A test derives from it and overrides
// only the calls it watches or breaks (a reading broken in ReadTimes or ReadAttributes is broken
// in ReadState too); WatchedFileSystem serves the window's and the lists' tests.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/services/file_system.h"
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

  private:
    SystemFileSystem real_;
};

// The system's file system, watched: its writes (an undo's restores included) and folder
// readings counted, a hook before each write, folders made unreadable (root, who runs the
// tests, reads every folder), the drives a test gives, and the program's folder set so that
// the sounds' paths are known. What it says of the creation time's support is what a test sets,
// the system's own when none.
class WatchedFileSystem : public ForwardingFileSystem {
  public:
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override;
    FileFailure WriteAttributes(const std::string& path, std::uint32_t value) override;
    FileFailure RestoreAttributes(const std::string& path,
                                  const AttributesReading& before) override;
    std::optional<FolderContents> ListFolder(const std::string& path) const override;
    TreeFolder ListTreeFolder(const TreeRoute& route) const override;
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

    std::function<void(const std::string&)> beforeWrite;
    int writes = 0;
    mutable int listings = 0;
    std::set<std::string> unreadable;
    std::vector<Drive> drives;  // the system's own when empty
    std::string programFolder = "/opt/tavorel";
    std::optional<CreationTimeSupport> creationSupport;
    // The system's own instances lent for other threads, as the program's file system lends
    // them (the benchmarks run the passes as the program does); their calls are not watched.
    bool lendsInstances = false;
};

}  // namespace tavorel::testing
