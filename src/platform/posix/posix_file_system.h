#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/services/file_system.h"
#include "file_system_kind.h"
#include "hidden_list.h"

namespace tavorel {

// Times through statx and utimensat to the nanosecond, read-only through the owner's write
// permission, hidden through a leading dot or the folder's `.hidden` list; on NTFS, SMB and FAT
// disks the real creation time and DOS attributes instead. Never opens a file's contents and
// never follows a link: every call addresses the entry the path names.
class PosixFileSystem : public FileSystem {
  public:
    PosixFileSystem() = default;
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override;
    [[nodiscard]] TimesWriting WriteTimes(const std::string& path,
                                          const TimesChange& change) override;

    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override;
    // One statx for both.
    [[nodiscard]] FileState ReadState(const std::string& path) const override;
    [[nodiscard]] FileFailure WriteAttributes(const std::string& path,
                                              std::uint32_t value) override;
    // On a disk that keeps no DOS attributes, the mode that WriteAttributes gives.
    [[nodiscard]] AttributesReading AttributesWritten(const std::string& path,
                                                      const FileState& before,
                                                      std::uint32_t value) const override;
    [[nodiscard]] FileFailure RestoreAttributes(const std::string& path,
                                                const AttributesReading& before) override;
    // Inside a batch, a write that follows a reading of the same path uses that reading's
    // status instead of asking again, so that a pass costs two calls a file; and the `.hidden`
    // lists are written out at least every second of writing.
    void BeginBatch() override;
    [[nodiscard]] BatchEnd EndBatch() override;

    [[nodiscard]] std::optional<FolderContents> ListFolder(const std::string& path) const override;
    [[nodiscard]] TreeFolder ListTreeFolder(const TreeRoute& route) const override;
    [[nodiscard]] std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const override;
    [[nodiscard]] CreationTimeSupport CanSetCreationTime(const std::string& folder) const override;
    [[nodiscard]] PathEntry EntryAt(const std::string& path) const override;
    [[nodiscard]] FileDetails ReadDetails(const std::string& path) const override;
    [[nodiscard]] bool IsFolder(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::vector<Drive> Drives() const override;
    [[nodiscard]] DiskKind DiskKindOf(const std::string& folder) const override;
    [[nodiscard]] std::string ProgramFolder() const override;
    [[nodiscard]] std::unique_ptr<FileSystem> Another() const override {
        return std::make_unique<PosixFileSystem>();
    }

  private:
    // The status of the entry itself; Replaced for anything but a regular file. A reading made
    // inside a batch is kept for the write that follows it.
    [[nodiscard]] FileFailure Read(const std::string& path, struct statx& info) const;
    // The status a write starts from: the batch's last reading of that path, or a new one.
    [[nodiscard]] FileFailure Current(const std::string& path, struct statx& info) const;
    [[nodiscard]] FileTimes TimesFrom(const std::string& path, const struct statx& info) const;
    [[nodiscard]] AttributesReading AttributesFrom(const std::string& path,
                                                   const struct statx& info) const;
    // The folder's list as this batch leaves it, or as the disk holds it outside a batch.
    [[nodiscard]] bool ListedAsHidden(const std::string& folder, const std::string& name) const;
    [[nodiscard]] FileFailure SetHidden(const std::string& path, bool hidden);

    // Where a call finds the entry: inside a batch, through the folder opened once, so that
    // each call looks up one name instead of walking the whole path again.
    struct Entry {
        int at;
        const char* name;
    };
    [[nodiscard]] Entry Locate(const std::string& path) const;
    // After a write inside a batch, what the entry now holds, for the reading that follows.
    void Wrote(const std::string& path, const struct statx& info, mode_t mode);

    struct Status {
        std::string path;
        struct statx info {};
    };
    struct OpenFolder {
        std::string path;
        int fd = -1;
    };
    mutable std::optional<OpenFolder> batchFolder_;
    mutable std::optional<Status> lastWritten_;
    mutable FileSystemKinds kinds_;
    std::optional<HiddenListEdits> batch_;
    // The lists of hidden names read during the batch, for the folders that it has not edited.
    mutable std::optional<HiddenListReadings> batchReadings_;
    mutable std::optional<Status> lastRead_;
    std::chrono::steady_clock::time_point lastRecorded_;
};

}  // namespace tavorel
