#pragma once

// A stand-in file system whose times a test sets with utimensat alone; the time zone and the
// regional formats come fixed from the core (FixedOffsetTimeZone, FrenchRegional).

#include <sys/stat.h>

#include <string>

#include "core/services/file_system.h"

namespace tavorel::testing {

// Times and attributes straight from stat(2). The creation time is the earliest of the three
// the kernel keeps, so that a test can set it with utimensat.
class StatFileSystem : public FileSystem {
  public:
    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return {FileFailure::NotFound, {}};
        auto fileTime = [](const timespec& t) {
            return FileTimeFromTicks(static_cast<std::uint64_t>(
                (t.tv_sec + kSecondsFrom1601To1970) * kTicksPerSecond + t.tv_nsec / 100));
        };
        FileTimes times{fileTime(info.st_ctim), fileTime(info.st_atim), fileTime(info.st_mtim)};
        for (FILETIME t : {times.lastAccess, times.lastWrite}) {
            if (Ticks(t) < Ticks(times.creation)) times.creation = t;
        }
        return {FileFailure::None, times};
    }
    [[nodiscard]] TimesWriting WriteTimes(const std::string&, const TimesChange&) override {
        return {FileFailure::NotSupported, FileFailure::NotSupported};
    }
    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return {FileFailure::NotFound};
        const std::string name = path.substr(path.rfind('/') + 1);
        return {FileFailure::None,
                ((info.st_mode & S_IWUSR) == 0 ? 1u : 0u) | (name.starts_with('.') ? 2u : 0u)};
    }
    [[nodiscard]] FileFailure WriteAttributes(const std::string&, std::uint32_t) override {
        return FileFailure::NotSupported;
    }
    [[nodiscard]] std::optional<FolderContents> ListFolder(const std::string&) const override {
        return std::nullopt;
    }
    [[nodiscard]] bool IsFolder(const std::string&) const override { return false; }
    [[nodiscard]] bool IsFile(const std::string&) const override { return false; }
    [[nodiscard]] std::vector<Drive> Drives() const override { return {}; }
    [[nodiscard]] std::string ProgramFolder() const override { return {}; }
};

// A FileSystem whose every reading fails the same way.
class FailingFileSystem : public StatFileSystem {
  public:
    explicit FailingFileSystem(FileFailure failure) : failure_(failure) {}
    [[nodiscard]] TimesReading ReadTimes(const std::string&) const override {
        return {failure_, {}};
    }

  private:
    FileFailure failure_;
};

}  // namespace tavorel::testing
