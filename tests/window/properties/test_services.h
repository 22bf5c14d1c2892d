#pragma once

// Small stand-ins for the services that main() builds, so that the properties tests depend on
// neither the machine's time zone nor its locale.

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/file_system.h"
#include "core/regional.h"
#include "core/time_zone.h"

namespace tavorel::test {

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
    [[nodiscard]] TimesWriting WriteTimes(const std::string&, const FileTimes&) override {
        return {FileFailure::NotSupported, FileFailure::NotSupported};
    }
    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return {FileFailure::NotFound, 0};
        const std::string name = path.substr(path.rfind('/') + 1);
        return {FileFailure::None,
                ((info.st_mode & S_IWUSR) == 0 ? 1 : 0) | (name.starts_with('.') ? 2 : 0)};
    }
    [[nodiscard]] FileFailure WriteAttributes(const std::string&, int) override {
        return FileFailure::NotSupported;
    }
    [[nodiscard]] bool ListFolder(const std::string&, FolderContents&) const override {
        return false;
    }
    [[nodiscard]] bool IsFolder(const std::string&) const override { return false; }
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

class FixedOffsetZone : public TimeZone {
  public:
    explicit FixedOffsetZone(std::int64_t offsetSeconds) : offset_(offsetSeconds) {}
    [[nodiscard]] FILETIME LocalToUtc(FILETIME local) const override {
        return FileTimeFromTicks(Ticks(local) -
                                 static_cast<std::uint64_t>(offset_ * kTicksPerSecond));
    }
    [[nodiscard]] FILETIME UtcToLocal(FILETIME utc) const override {
        return FileTimeFromTicks(Ticks(utc) +
                                 static_cast<std::uint64_t>(offset_ * kTicksPerSecond));
    }

  private:
    std::int64_t offset_;
};

// dd/MM/yyyy and HH:mm:ss, the French (France) formats.
class FrenchFormats : public Regional {
  public:
    [[nodiscard]] std::string ShortDate(const DateTime& v) const override {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", v.day, v.month, v.year);
        return text;
    }
    [[nodiscard]] std::string LongTime(const DateTime& v) const override {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", v.hour, v.minute, v.second);
        return text;
    }
    [[nodiscard]] std::string LongDate(const DateTime& v) const override { return ShortDate(v); }
    [[nodiscard]] const ReadingRules& Rules() const override { return rules_; }

  private:
    ReadingRules rules_;
};

}  // namespace tavorel::test
