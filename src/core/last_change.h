#pragma once

// The way back from the last change. Before a command changes a file, the window notes what the
// file holds; once the command is over, what it holds then. Both stay in memory only, for the
// files that the command really changed. Undoing puts the former back on every file that still
// holds the latter, and is itself the last change, so that the undo can be undone in turn (a
// redo). A new change replaces the one kept: nothing else is kept.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "file_system.h"

namespace tavorel {

// What a command changes of a file, and so what an undo puts back.
enum class ChangeKind { Times, Attributes };

[[nodiscard]] FileState ReadFileState(const FileSystem& fileSystem, const std::string& path);

// Whether anything of the file differs: one of its three times or its attribute value.
[[nodiscard]] bool StateDiffers(const FileState& before, const FileState& after);

// Whether another program changed the file after `left` was read. The last access is left out,
// since every program that merely reads the file moves it, and so is the creation time: where a
// disk keeps none, the one read is derived from the other times, the last access included.
[[nodiscard]] bool ChangedSince(const FileState& left, const FileState& now);

struct ChangedFile {
    std::string path;
    FileState before;
    FileState after;
};

struct LastChange {
    ChangeKind kind = ChangeKind::Times;
    std::vector<ChangedFile> files;
    [[nodiscard]] bool empty() const { return files.empty(); }
};

// Notes the files of one command as it goes.
class ChangeRecorder {
  public:
    ChangeRecorder(const FileSystem& fileSystem, ChangeKind kind)
        : fileSystem_(fileSystem), kind_(kind) {}

    // Just before the command changes `path`.
    void Before(const std::string& path);
    // The same, with what was just read of it.
    void Before(const std::string& path, FileState state);
    // Once the command is over: the files that it changed, each read again in what the command
    // changes (its times, or its attributes). A file whose first reading failed is left out,
    // having nothing that could be put back. Asked before a batch ends, it must be asked again
    // if the batch fails.
    [[nodiscard]] LastChange Finish() const;

  private:
    const FileSystem& fileSystem_;
    ChangeKind kind_;
    std::vector<std::pair<std::string, FileState>> before_;
};

// One file of an undo that was not put back, or only in part.
struct UndoFailure {
    std::string path;
    // Left alone: another program changed it after the change being undone.
    bool changedSince = false;
    // Why it could not be read, or, for attributes, why they could not be written.
    FileFailure failure = FileFailure::None;
    // For times: what the write said.
    TimesWriting times;
};

struct UndoResult {
    std::vector<UndoFailure> failures;
    // The end of the attributes' batch: what could not be written then reached no file.
    PathFailure batchEnd;
    // The undo itself, which undoes it.
    LastChange redo;
};

// Puts back, file by file, what `change` replaced. goOn(done) is asked after each file; false
// stops there, leaving the rest as it is.
[[nodiscard]] UndoResult UndoLastChange(FileSystem& fileSystem, const LastChange& change,
                                        const std::function<bool(std::size_t done)>& goOn);

}  // namespace tavorel
