#pragma once

#include "core/file_system.h"

namespace tavorel {

// Files through the wide Win32 calls. Paths may use "/" or "\" between folders: Windows takes
// both.
class Win32FileSystem final : public FileSystem {
  public:
    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override;
    [[nodiscard]] TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override;
    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override;
    [[nodiscard]] FileFailure WriteAttributes(const std::string& path, int value) override;
    [[nodiscard]] bool ListFolder(const std::string& path, FolderContents& out) const override;
    [[nodiscard]] bool IsFolder(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::vector<Drive> Drives() const override;
    // From the volume's file-system name; Windows sets a creation time on every disk.
    [[nodiscard]] DiskKeeping DiskKeepingOf(const std::string& folder) const override;
    [[nodiscard]] std::string ProgramFolder() const override;
};

}  // namespace tavorel
