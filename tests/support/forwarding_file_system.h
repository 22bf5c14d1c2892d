#pragma once

// The system's own FileSystem, every call passed through. A test derives from it and overrides
// only the calls it watches or breaks (a reading broken in ReadTimes or ReadAttributes is broken
// in ReadState too); WatchedFileSystem serves the window's and the lists' tests.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "system_file_system.h"

namespace tavorel::testing {

class ForwardingFileSystem : public FileSystem {
  public:
    TimesReading ReadTimes(const std::string& path) const override { return real_.ReadTimes(path); }
    TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override {
        return real_.WriteTimes(path, times);
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        return real_.ReadAttributes(path);
    }
    FileState ReadState(const std::string& path) const override { return real_.ReadState(path); }
    FileFailure WriteAttributes(const std::string& path, int value) override {
        return real_.WriteAttributes(path, value);
    }
    void BeginBatch() override { real_.BeginBatch(); }
    PathFailure EndBatch() override { return real_.EndBatch(); }
    bool ListFolder(const std::string& path, FolderContents& out) const override {
        return real_.ListFolder(path, out);
    }
    bool IsFolder(const std::string& path) const override { return real_.IsFolder(path); }
    bool IsFile(const std::string& path) const override { return real_.IsFile(path); }
    std::vector<Drive> Drives() const override { return real_.Drives(); }
    DiskKeeping DiskKeepingOf(const std::string& folder) const override {
        return real_.DiskKeepingOf(folder);
    }
    std::string ProgramFolder() const override { return real_.ProgramFolder(); }

  private:
    SystemFileSystem real_;
};

// The system's file system, watched: its writes and folder readings counted, a hook before
// each write, folders made unreadable (root, who runs the tests, reads every folder), the
// drives a test gives, and the program's folder set so that the sounds' paths are known.
class WatchedFileSystem : public ForwardingFileSystem {
  public:
    TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override;
    FileFailure WriteAttributes(const std::string& path, int value) override;
    bool ListFolder(const std::string& path, FolderContents& out) const override;
    std::vector<Drive> Drives() const override;
    std::string ProgramFolder() const override { return programFolder; }

    std::function<void(const std::string&)> beforeWrite;
    int writes = 0;
    mutable int listings = 0;
    std::set<std::string> unreadable;
    std::vector<Drive> drives;  // the system's own when empty
    std::string programFolder = "/opt/tavorel";
};

}  // namespace tavorel::testing
