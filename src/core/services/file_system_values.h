#pragma once

// What the file system reads and writes (times, attributes, listings, failures), apart from the
// interface itself (file_system.h), so that the code that only holds these values does not
// rebuild when the interface changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // One of the file's times lies before 1601 or after 9999 (a disk that keeps any count of
    // seconds, such as tmpfs or btrfs): no box shows it and no undo could put it back.
    TimeOutOfRange,
    // The path is longer than the system takes in one call (4,096 bytes on Linux).
    PathTooLong,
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
    // How many names the file has (hard links); 0 where the system does not say.
    std::uint32_t names = 0;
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
    // Where the path leads, as the system names it, when the lists would otherwise name another
    // place: a link to a file (the file it leads to), a ".." after a link to a folder. Empty
    // where the path itself says.
    std::string linked;
};

// What the properties dialog shows beside the times and attributes. The owner and group are
// known where the system keeps them that way (Linux); a name is empty where the user database
// has none for the number.
struct FileDetails {
    FileFailure failure = FileFailure::None;
    std::uint64_t size = 0;
    bool hasOwner = false;
    std::uint32_t ownerId = 0;
    std::uint32_t groupId = 0;
    std::string ownerName;
    std::string groupName;
    std::uint32_t permissions = 0;  // the nine rwx bits
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

struct Drive {
    std::string root;     // "/", "/media/usb" or "C:\"
    std::string display;  // as the drive list shows it
};

}  // namespace tavorel
