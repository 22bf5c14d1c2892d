#pragma once

// The system's own FileSystem for the list controls' tests, watched: it counts the folder
// readings, can make a folder unreadable (root, who runs the tests, reads every folder), and can
// stand given folders in for the machine's drives.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "posix_file_system.h"

namespace tavorel::testing {

class ObservedFileSystem : public FileSystem {
  public:
    mutable int listings = 0;
    std::set<std::string> unreadable;
    std::optional<std::vector<Drive>> drives;

    TimesReading ReadTimes(const std::string& path) const override { return real_.ReadTimes(path); }
    TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override {
        return real_.WriteTimes(path, times);
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        return real_.ReadAttributes(path);
    }
    FileFailure WriteAttributes(const std::string& path, int value) override {
        return real_.WriteAttributes(path, value);
    }
    bool ListFolder(const std::string& path, FolderContents& out) const override {
        ++listings;
        if (unreadable.count(path) != 0) return false;
        return real_.ListFolder(path, out);
    }
    bool IsFolder(const std::string& path) const override { return real_.IsFolder(path); }
    bool IsFile(const std::string& path) const override { return real_.IsFile(path); }
    std::vector<Drive> Drives() const override { return drives ? *drives : real_.Drives(); }
    std::string ProgramFolder() const override { return real_.ProgramFolder(); }

  private:
    PosixFileSystem real_;
};

}  // namespace tavorel::testing
