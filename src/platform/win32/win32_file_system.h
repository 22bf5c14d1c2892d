#pragma once

#include <memory>

#include "core/services/file_system.h"

namespace tavorel {

// Files through the wide Win32 calls, paths as WTF-8. Paths may use "/" or "\" between
// folders: Windows takes both. Every reading and writing opens the entry itself, never what a
// reparse point leads to; a link (a reparse point that stands for another file) is refused and
// not listed, a cloud or deduplicated file (one that is the file itself) is a file like any.
class Win32FileSystem final : public FileSystem {
  public:
    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override;
    [[nodiscard]] TimesWriting WriteTimes(const std::string& path,
                                          const TimesChange& change) override;
    [[nodiscard]] AttributesReading ReadAttributes(const std::string& path) const override;
    [[nodiscard]] FileState ReadState(const std::string& path) const override;
    [[nodiscard]] FileFailure WriteAttributes(const std::string& path,
                                              std::uint32_t value) override;
    [[nodiscard]] std::optional<FolderContents> ListFolder(const std::string& path) const override;
    [[nodiscard]] TreeFolder ListTreeFolder(const TreeRoute& route) const override;
    // Holds the folders of its route open as it goes: each level is opened once.
    [[nodiscard]] std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const override;
    [[nodiscard]] CreationTimeSupport CanSetCreationTime(const std::string& folder) const override;
    [[nodiscard]] PathEntry EntryAt(const std::string& path) const override;
    [[nodiscard]] bool IsFolder(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::vector<Drive> Drives() const override;
    // From the volume's file-system name.
    [[nodiscard]] DiskKind DiskKindOf(const std::string& folder) const override;
    [[nodiscard]] std::string ProgramFolder() const override;
    [[nodiscard]] std::unique_ptr<FileSystem> Another() const override {
        return std::make_unique<Win32FileSystem>();
    }
};

}  // namespace tavorel
