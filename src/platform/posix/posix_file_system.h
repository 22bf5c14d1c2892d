#pragma once

#include <optional>

#include "core/file_system.h"
#include "file_system_kind.h"
#include "hidden_list.h"

namespace tavorel {

// Times through statx and utimensat, read-only through the owner's write permission, hidden
// through a leading dot or the folder's `.hidden` list; on NTFS, SMB and FAT disks the real
// creation time and DOS attributes instead. Never opens a file's contents.
class PosixFileSystem : public FileSystem {
  public:
    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override;
    [[nodiscard]] TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override;

    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override;
    [[nodiscard]] FileFailure WriteAttributes(const std::string& path, int value) override;
    void BeginBatch() override;
    [[nodiscard]] PathFailure EndBatch() override;

    [[nodiscard]] bool ListFolder(const std::string& path, FolderContents& out) const override;
    [[nodiscard]] bool IsFolder(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::vector<Drive> Drives() const override;
    [[nodiscard]] std::string ProgramFolder() const override;

  private:
    mutable FileSystemKinds kinds_;
    std::optional<HiddenListEdits> batch_;
};

}  // namespace tavorel
