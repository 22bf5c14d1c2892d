#pragma once

// The file system as the window sees it. Paths and names are the system's own: on Linux the
// bytes of the name as the directory holds them, valid UTF-8 or not; on Windows the UTF-16 name
// written as WTF-8 (UTF-8 that also keeps an unpaired surrogate), so that every name the system
// lists reaches the same file when it is handed back. Only what is shown on screen is converted.
// Times are UTC file times. Abstract so that each system has its own and tests can use real
// files in a temporary folder.

// Threads: one thread at a time per instance, whichever it is (the preview's while the window
// waits for it): the systems' implementations fill caches (the mount table's kinds, the batch's
// folder, the last file read) inside their const calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system_values.h"
#include "core/services/tree_walk.h"
#include "core/text/join_path.h"
#include "core/time/disk_resolution.h"

namespace tavorel {

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Every reading and writing of a path addresses the entry itself: a symbolic link (a
    // reparse point on Windows) is never followed, and anything but a regular file gives
    // Replaced.
    [[nodiscard]] virtual TimesReading ReadTimes(const std::string& path) const = 0;
    // Never opens the file's contents; read-only files get their times like any other.
    [[nodiscard]] virtual TimesWriting WriteTimes(const std::string& path,
                                                  const TimesChange& change) = 0;

    [[nodiscard]] virtual AttributesReading ReadAttributes(const std::string& path) const = 0;
    // Both readings of the path, as ReadTimes and ReadAttributes give them, and its identity;
    // a system whose one call answers all reads them at once.
    [[nodiscard]] virtual FileState ReadState(const std::string& path) const {
        return {ReadTimes(path), ReadAttributes(path), {}};
    }
    // The attribute command writes 0 to 3, which replaces read-only and hidden (and clears
    // archive and system where kept).
    [[nodiscard]] virtual FileFailure WriteAttributes(const std::string& path,
                                                      std::uint32_t value) = 0;
    // What WriteAttributes(path, value) will leave of the attributes of the file that `before`
    // read, where the system can tell without writing: by default read-only and hidden as
    // asked, every other bit and the permissions as they were. A pass records it ahead of the
    // write; where the file then says otherwise, the record is written again at the pass's end.
    [[nodiscard]] virtual AttributesReading AttributesWritten(const std::string& path,
                                                              const FileState& before,
                                                              std::uint32_t value) const {
        (void)path;
        const AttributesReading& held = before.attributes;
        return {held.failure, (held.value & ~3u) | (value & 3u), held.permissions};
    }
    // An undo: the attributes exactly as `before` read them, permission bits included.
    [[nodiscard]] virtual FileFailure RestoreAttributes(const std::string& path,
                                                        const AttributesReading& before) {
        return WriteAttributes(path, before.value);
    }

    // A folder-wide pass changes every file of a folder. Between these two calls a system may
    // read once what the files share (the Linux folder's `.hidden` list), gather the changes to
    // it and write them out as the pass goes (at least every second) and at the end.
    virtual void BeginBatch() {}
    [[nodiscard]] virtual BatchEnd EndBatch() { return {}; }

    // Regular files, hidden ones included; system and special files, symbolic links (reparse
    // points) and the folder's own `.hidden` list left out. Subfolders, links to folders
    // included. No value when the folder cannot be read.
    [[nodiscard]] virtual std::optional<FolderContents> ListFolder(
        const std::string& path) const = 0;
    // A folder of a tree being walked, listed as ListFolder lists but reached from the top one
    // level at a time without following any link, each level only while it is still the folder
    // of the identity given (a folder swapped for a link between its parent's listing and this
    // call gives Replaced); each subfolder with its identity and whether it is a link or
    // another file system. A system with nothing better lists the joined path (no identities).
    [[nodiscard]] virtual TreeFolder ListTreeFolder(const TreeRoute& route) const {
        std::string path = route.top;
        for (const std::string& name : route.names) path = JoinPath(path, name);
        TreeFolder out;
        std::optional<FolderContents> contents = ListFolder(path);
        if (!contents) {
            out.failure = FileFailure::Other;
            return out;
        }
        out.files = std::move(contents->files);
        for (std::string& name : contents->folders)
            out.folders.push_back({std::move(name), {}, SubfolderKind::Enter});
        return out;
    }
    // A walk over the tree below `top` that lists each folder as ListTreeFolder does, kept
    // where it stands between calls. A system with nothing better reaches each folder from the
    // top again through ListTreeFolder.
    [[nodiscard]] virtual std::unique_ptr<TreeWalk> WalkTree(const std::string& top) const {
        return std::make_unique<RouteTreeWalk>(*this, top);
    }
    [[nodiscard]] virtual CreationTimeSupport CanSetCreationTime(const std::string& folder) const {
        (void)folder;
        return CreationTimeSupport::Unknown;
    }
    [[nodiscard]] virtual PathEntry EntryAt(const std::string& path) const {
        if (IsFolder(path)) return {EntryKind::Folder, FileFailure::None, {}};
        if (IsFile(path)) return {EntryKind::File, FileFailure::None, {}};
        const FileFailure failure = ReadTimes(path).failure;
        if (failure == FileFailure::NotFound) return {EntryKind::Missing, failure, {}};
        return {EntryKind::Special, FileFailure::None, {}};
    }
    // The size, owner and permissions of a file, the path as the system's bytes. NotSupported
    // where a system leaves them to the window's own reading (Windows, whose names Qt takes as
    // they are).
    [[nodiscard]] virtual FileDetails ReadDetails(const std::string& path) const {
        (void)path;
        FileDetails details;
        details.failure = FileFailure::NotSupported;
        return details;
    }
    [[nodiscard]] virtual bool IsFolder(const std::string& path) const = 0;
    // A regular file, or a link to one.
    [[nodiscard]] virtual bool IsFile(const std::string& path) const = 0;
    [[nodiscard]] virtual std::vector<Drive> Drives() const = 0;
    // Which kind of disk holds the folder, and so what it keeps of a time it is given. A
    // system that cannot tell says Unknown: what the disk really kept is read back after
    // writing.
    [[nodiscard]] virtual DiskKind DiskKindOf(const std::string& folder) const {
        (void)folder;
        return DiskKind::Unknown;
    }
    // The folder of the running program, no trailing separator.
    [[nodiscard]] virtual std::string ProgramFolder() const = 0;

    // An instance of its own over the same disks, for work on another thread: an instance keeps
    // caches that even its const calls change, and is used by one thread at a time. None where
    // a system has no second one to give (a test's files in memory); the caller then shares
    // this one and never uses it from two threads at once. Several instances may write files
    // at once, each within a batch of its own, as long as none changes what the files share (a
    // file's hidden choice, which the Linux folder's `.hidden` list keeps).
    [[nodiscard]] virtual std::unique_ptr<FileSystem> Another() const { return nullptr; }
};

}  // namespace tavorel
