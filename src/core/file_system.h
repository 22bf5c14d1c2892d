#pragma once

// The file system as the window sees it. Paths are UTF-8 texts; times are UTC file times.
// Abstract so that each system has its own and tests can use real files in a temporary folder.

#include <string>
#include <vector>

#include "disk_resolution.h"
#include "file_time.h"

namespace tavorel {

enum class FileFailure {
    None,
    NotFound,           // the file or a folder on its path is gone
    AccessDenied,       // the user may not change or read it
    ReadOnlyMedium,     // the disk is mounted read-only
    NotSupported,       // this disk cannot keep what was asked (a creation time, say)
    NameStartsWithDot,  // hidden by its name, which Tavorel does not rename
    Other,
};

struct FileTimes {
    FILETIME creation;
    FILETIME lastAccess;
    FILETIME lastWrite;
};

// A change that failed, and the file it failed on.
struct PathFailure {
    FileFailure failure = FileFailure::None;
    std::string path;
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

struct TimesReading {
    FileFailure failure = FileFailure::None;
    FileTimes times{};
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

struct TimesWriting {
    FileFailure accessAndWrite = FileFailure::None;
    // None also when the creation time cannot be set but already has the value asked for.
    FileFailure creation = FileFailure::None;
    [[nodiscard]] bool ok() const {
        return accessAndWrite == FileFailure::None && creation == FileFailure::None;
    }
};

struct AttributesReading {
    FileFailure failure = FileFailure::None;
    int value = 0;  // read-only 1, hidden 2, system 4, archive 32, ...
    [[nodiscard]] bool ok() const { return failure == FileFailure::None; }
};

// What a file holds that a command may change.
struct FileState {
    TimesReading times;
    AttributesReading attributes;
    [[nodiscard]] bool ok() const { return times.ok() && attributes.ok(); }
};

struct FolderContents {
    std::vector<std::string> files;    // names, without path
    std::vector<std::string> folders;  // names, without path
};

// How a folder's disk keeps times.
struct DiskKeeping {
    DiskKind kind = DiskKind::Unknown;
    bool creationSettable = true;
};

struct Drive {
    std::string root;     // "/", "/media/usb" or "C:\"
    std::string display;  // as the drive list shows it
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    [[nodiscard]] virtual TimesReading ReadTimes(const std::string& path) const = 0;
    // Never opens the file's contents; read-only files get their times like any other.
    [[nodiscard]] virtual TimesWriting WriteTimes(const std::string& path,
                                                  const FileTimes& times) = 0;

    [[nodiscard]] virtual AttributesReading ReadAttributes(const std::string& path) const = 0;
    // Both readings of the path, as ReadTimes and ReadAttributes give them; a system whose one
    // call answers both reads them at once, which a folder-wide pass does for every file.
    [[nodiscard]] virtual FileState ReadState(const std::string& path) const {
        return {ReadTimes(path), ReadAttributes(path)};
    }
    // The attribute command writes 0 to 3, which replaces read-only and hidden (and clears
    // archive and system where kept). An undo writes back a value read before, archive and
    // system included where the disk keeps them.
    [[nodiscard]] virtual FileFailure WriteAttributes(const std::string& path, int value) = 0;

    // A folder-wide pass changes every file of a folder. Between these two calls a system may
    // read once what the files share (the Linux folder's `.hidden` list), gather the changes to
    // it and write it once, at the end; the end says which file could not be written then, and
    // why: what it held was not changed after all.
    virtual void BeginBatch() {}
    [[nodiscard]] virtual PathFailure EndBatch() { return {}; }

    // Regular files (and links to them), hidden ones included, system and special files left
    // out; subfolders. Fails when the folder cannot be read.
    [[nodiscard]] virtual bool ListFolder(const std::string& path, FolderContents& out) const = 0;
    [[nodiscard]] virtual bool IsFolder(const std::string& path) const = 0;
    // A regular file, or a link to one.
    [[nodiscard]] virtual bool IsFile(const std::string& path) const = 0;
    [[nodiscard]] virtual std::vector<Drive> Drives() const = 0;
    // A system that cannot tell says Unknown, and that a creation time can be set: what the
    // disk really kept is read back after writing.
    [[nodiscard]] virtual DiskKeeping DiskKeepingOf(const std::string& folder) const {
        (void)folder;
        return {};
    }
    // The folder of the running program, no trailing separator.
    [[nodiscard]] virtual std::string ProgramFolder() const = 0;
};

}  // namespace tavorel
