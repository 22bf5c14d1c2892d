#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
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
    // One statx for both.
    [[nodiscard]] FileState ReadState(const std::string& path) const override;
    [[nodiscard]] FileFailure WriteAttributes(const std::string& path, int value) override;
    void BeginBatch() override;
    [[nodiscard]] PathFailure EndBatch() override;

    [[nodiscard]] bool ListFolder(const std::string& path, FolderContents& out) const override;
    [[nodiscard]] bool IsFolder(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::vector<Drive> Drives() const override;
    [[nodiscard]] DiskKeeping DiskKeepingOf(const std::string& folder) const override;
    [[nodiscard]] std::string ProgramFolder() const override;

  private:
    [[nodiscard]] FileTimes TimesFrom(const std::string& path, const struct statx& info) const;
    // The attribute value of the file with that mode, on that device.
    [[nodiscard]] int AttributesFrom(const std::string& path, mode_t mode,
                                     std::uint64_t device) const;
    // The folder's list as this batch leaves it, or as the disk holds it outside a batch.
    [[nodiscard]] bool ListedAsHidden(const std::string& folder, const std::string& name) const;

    mutable FileSystemKinds kinds_;
    std::optional<HiddenListEdits> batch_;
    // The lists of hidden names read during the batch, for the folders that it has not edited.
    mutable std::optional<HiddenListReadings> batchReadings_;
};

}  // namespace tavorel
