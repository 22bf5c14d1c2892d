#pragma once

// The file system as the window sees it. Paths and names are the system's own: on Linux the
// bytes of the name as the directory holds them, valid UTF-8 or not; on Windows the UTF-16 name
// written as WTF-8 (UTF-8 that also keeps an unpaired surrogate), so that every name the system
// lists reaches the same file when it is handed back. Only what is shown on screen is converted.
// Times are UTC file times. Abstract so that each system has its own and tests can use real
// files in a temporary folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/join_path.h"
#include "core/time/disk_resolution.h"
#include "core/time/file_time.h"

namespace tavorel {

enum class FileFailure {
    None,
    NotFound,           // the file or a folder on its path is gone
    AccessDenied,       // the user may not change or read it
    ReadOnlyMedium,     // the disk is mounted read-only
    NotSupported,       // this disk cannot keep what was asked (a creation time, say)
    NameStartsWithDot,  // hidden by its name, which Tavorel does not rename
    Replaced,           // another file (a link, a folder) took the listed file's name
    DiskFull,           // no space left on the disk
    NoFileSlots,        // the disk has space but no room for one more file (no inode left)
    // The folder's list of hidden names belongs to another user, whose list a new one written
    // in its place would not be: it is left as it is.
    ListOfAnotherUser,
    Other,
};

// What tells one file from another on its disk, whatever its name: device and inode on Linux.
// Unknown (both 0) where the system's listing gives none (Windows): the file is then only
// checked to be a regular file and no link.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    [[nodiscard]] bool known() const { return device != 0 || inode != 0; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The nanoseconds past a time's last 100 ns tick (0 to 99): Linux keeps them, a FILETIME
// cannot. Zero for times that a text gave; an undo puts them back.
struct BeyondTicks {
    std::uint8_t creation = 0;
    std::uint8_t lastAccess = 0;
    std::uint8_t lastWrite = 0;
    friend bool operator==(const BeyondTicks&, const BeyondTicks&) = default;
};

struct FileTimes {
    FILETIME creation;
    FILETIME lastAccess;
    FILETIME lastWrite;
    BeyondTicks beyondTicks{};
    friend bool operator==(const FileTimes&, const FileTimes&) = default;
};

// What a write of times changes: a time left out stays exactly as the file holds it, to the
// nanosecond. beyondTicks applies to the times given.
struct TimesChange {
    std::optional<FILETIME> creation;
    std::optional<FILETIME> lastAccess;
    std::optional<FILETIME> lastWrite;
    BeyondTicks beyondTicks{};
    // All three times exactly as they are in `times` (an undo).
    [[nodiscard]] static TimesChange Exactly(const FileTimes& times) {
        return {times.creation, times.lastAccess, times.lastWrite, times.beyondTicks};
    }
    [[nodiscard]] bool empty() const { return !creation && !lastAccess && !lastWrite; }
};

struct TimesReading {
    FileFailure failure = FileFailure::None;
    FileTimes times{};
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

struct TimesWriting {
    FileFailure accessAndWrite = FileFailure::None;
    // None also when the creation time was left out, or cannot be set but already has the
    // value asked for.
    FileFailure creation = FileFailure::None;
    [[nodiscard]] bool ok() const {
        return accessAndWrite == FileFailure::None && creation == FileFailure::None;
    }
};

struct AttributesReading {
    FileFailure failure = FileFailure::None;
    std::uint32_t value = 0;  // read-only 1, hidden 2, system 4, archive 32, ...
    // What the system keeps beside the value and an undo must put back exactly: every
    // permission bit of the mode on Linux (07777); 0 on Windows, whose value is already whole.
    std::uint32_t permissions = 0;
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

// What a file holds that a command may change, and which file that is.
struct FileState {
    TimesReading times;
    AttributesReading attributes;
    FileIdentity identity;
    [[nodiscard]] bool ok() const { return times.ok() && attributes.ok(); }
};

// A file of a folder's listing: its name, without path, and which file it is.
struct ListedFile {
    std::string name;
    FileIdentity identity;
};

struct FolderContents {
    std::vector<ListedFile> files;
    std::vector<std::string> folders;  // names, without path
};

// Why a walk over a tree goes into a subfolder or not.
enum class SubfolderKind {
    Enter,
    Link,       // a symbolic link to a folder, a junction or another reparse point
    OtherDisk,  // another file system mounted there
};

struct ListedFolder {
    std::string name;
    // Unknown (both 0) where the system's listing gives none: the walk then only knows the
    // folder once it has opened it.
    FileIdentity identity;
    SubfolderKind kind = SubfolderKind::Enter;
};

// One folder of a tree as a walk over it opened it.
struct TreeFolder {
    // Why it could not be listed: Replaced when what holds its name is no longer the folder its
    // parent's listing gave (a link put in its place, say).
    FileFailure failure = FileFailure::None;
    FileIdentity identity;  // of the folder listed; unknown where the system gives none
    std::vector<ListedFile> files;
    std::vector<ListedFolder> folders;
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

// Where a folder of a tree lies: below `top`, one name a level, each level with the identity
// its parent's listing gave (identities[0] is top's own, unknown on the first call).
struct TreeRoute {
    std::string top;
    std::vector<std::string> names;
    std::vector<FileIdentity> identities;
};

// Whether the disk of a folder can set a file's creation time, as the system says before any
// write: No on most Linux disks (ext4, tmpfs, btrfs, xfs), Yes on NTFS and Windows; Unknown
// where only a write would tell.
enum class CreationTimeSupport { Yes, No, Unknown };

// The end of a folder-wide pass's batch. What the batch held back (the Linux folder's `.hidden`
// list) is written then: if it cannot be, `files` are those whose hidden choice did not reach
// the disk, `list` the list's path and `failure` why.
struct BatchEnd {
    FileFailure failure = FileFailure::None;
    std::string list;
    std::vector<std::string> files;
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

// What a path given from outside the window names (the command line, a drop): links are
// followed, as the user who names a link means what it leads to.
enum class EntryKind {
    File,
    Folder,
    Special,      // a pipe, a socket, a device: neither a file Tavorel changes nor a folder
    Missing,      // nothing there, or a link to nothing
    NotAFolder,   // a file named as if it were a folder ("notes.txt/", "notes.txt/x")
    Unreachable,  // the system refuses to say (rights, a name it cannot take): `failure` says why
};

struct PathEntry {
    EntryKind kind = EntryKind::Missing;
    FileFailure failure = FileFailure::None;
    // For a link to a file, the file it leads to, as the system names it; otherwise empty.
    std::string linked;
};

struct Drive {
    std::string root;     // "/", "/media/usb" or "C:\"
    std::string display;  // as the drive list shows it
};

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
    // this one and never uses it from two threads at once.
    [[nodiscard]] virtual std::unique_ptr<FileSystem> Another() const { return nullptr; }
};

}  // namespace tavorel
