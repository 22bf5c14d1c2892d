#pragma once

// A FileSystem over the real disk for the list controls' tests: it lists real folders, counts
// the readings, and can pretend that a folder cannot be read or that given drives exist.

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_system.h"

namespace tavorel::testing {

class DiskFileSystem : public FileSystem {
  public:
    mutable int listings = 0;
    std::set<std::string> unreadable;
    std::vector<Drive> drives;

    TimesReading ReadTimes(const std::string&) const override {
        return {FileFailure::NotSupported, {}};
    }
    TimesWriting WriteTimes(const std::string&, const FileTimes&) override {
        return {FileFailure::NotSupported, FileFailure::NotSupported};
    }
    AttributesReading ReadAttributes(const std::string&) const override {
        return {FileFailure::NotSupported, 0};
    }
    FileFailure WriteAttributes(const std::string&, int) override {
        return FileFailure::NotSupported;
    }

    bool ListFolder(const std::string& path, FolderContents& out) const override {
        ++listings;
        out = {};
        if (unreadable.count(path) != 0) return false;
        std::error_code error;
        std::filesystem::directory_iterator it(path, error);
        if (error) return false;
        for (const auto& entry : it) {
            const std::string name = entry.path().filename().string();
            if (entry.is_directory(error)) {
                out.folders.push_back(name);
            } else if (entry.is_regular_file(error)) {
                out.files.push_back(name);
            }
        }
        return true;
    }
    bool IsFolder(const std::string& path) const override {
        std::error_code error;
        return std::filesystem::is_directory(path, error);
    }
    std::vector<Drive> Drives() const override { return drives; }
    std::string ProgramFolder() const override { return {}; }
};

}  // namespace tavorel::testing
