#pragma once

// A command over files: the one file shown, every file of a folder, or the files of the last
// change when it is undone. For each file the pass reads what it holds (one reading, which the
// undo keeps), checks that it is still the file that was listed, writes, and knows what the file
// then holds from what it wrote; the batch around it lets a system gather what the files share.
// It asks nothing and tells nothing: the window confirms before and reports after.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/last_change.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

// What a pass writes to a file.
struct PassWrite {
    ChangeKind kind = ChangeKind::Times;
    TimesChange times{};           // Times
    std::uint32_t attributes = 0;  // Attributes: 0 to 3, read-only and hidden
    // Attributes, an undo: exactly what a reading gave, permission bits included.
    std::optional<AttributesReading> exactAttributes{};

    [[nodiscard]] static PassWrite Times(const TimesChange& times) {
        return {ChangeKind::Times, times, 0, std::nullopt};
    }
    [[nodiscard]] static PassWrite Attributes(std::uint32_t value) {
        return {ChangeKind::Attributes, {}, value, std::nullopt};
    }
    // An undo, whose files each have their own write.
    [[nodiscard]] static PassWrite Undo(ChangeKind kind) { return {kind, {}, 0, std::nullopt}; }
};

struct PassFile {
    std::string path;
    // As it was listed; a file with another identity is not that file any more.
    FileIdentity identity;
    // An undo or a rule: the file is left alone unless it still holds what the change left it
    // or the preview showed.
    std::optional<FileState> mustStillHold;
    // The file's own write (an undo, a rule); the pass's when none.
    std::optional<PassWrite> own;
    // An undo's: a file that holds again what the change found (`own` puts it back) is back
    // already, neither written nor a failure. A rule's file that another program brought to
    // what the rule would write was still not written by this program, and is told as such.
    bool putsBack = false;
};

struct PassFailure {
    std::string path;
    FileFailure failure = FileFailure::None;
    // Left alone: another program changed it since, or a later change of this program's that
    // still stands, named by its number in the history.
    bool changedSince = false;
    std::optional<std::int64_t> newerChange;
    // Times: what the write said, the creation time kept by the disk included.
    TimesWriting times;
};

struct PassResult {
    // In the order of the files, then those whose hidden choice the batch could not record.
    std::vector<PassFailure> failures;
    // Why the batch could not record what it held back, and where.
    BatchEnd batchEnd;
    // What the files that the pass changed held before and after, for the undo.
    LastChange change;
    // The last file that the pass reached, as it stood before the pass wrote it.
    std::optional<FileState> lastBefore;
    // How many files the pass reached before it ended or was stopped.
    std::size_t done = 0;
    // The journal could not record the files ahead: the pass stopped before writing them.
    bool journalFailed = false;
    // Those files, where the caller tells them as the last failures.
    std::size_t notRecorded = 0;
};

// Asked after each file with the number of files done (where a batch of a journaled pass is
// written over several threads, every hundredth of a second and at its end), on the
// thread that runs the pass; false stops the pass there, leaving the rest as they are. The
// number only grows, and the files done are always the first ones of the list.
using PassProgress = std::function<bool(std::size_t done)>;

// What became of a file that a pass was about to write.
enum class PassOutcome : std::uint8_t {
    Planned,     // recorded before the write; the pass never said what came of it
    Written,     // the file holds `after`
    NotWritten,  // left as it was: a failure, changed by another program, or nothing to change
};

// A file as a pass is about to write it, recorded before it is written: which file, what it
// holds, what the pass writes and what the file will then hold.
struct PassRecord {
    std::string path;
    FileState before;  // its identity included
    PassWrite write;
    // Planned: what the write gives where the disk keeps it exactly (for attributes, the value
    // asked, the permission bits as they were); Written: what the file holds.
    FileState after;
    PassOutcome outcome = PassOutcome::Planned;
};

// Where a pass writes ahead what it is about to change, so that a change cut short (a crash, a
// kill) can still be found and taken back. The pass calls Record from a thread of its own while
// it writes the batch before, one call at a time, and writes none of a batch's files before
// Record returned true for it; Finish is called on the pass's own thread once Record's last
// call has returned.
class PassJournal {
  public:
    virtual ~PassJournal() = default;
    // The records that follow those recorded so far, numbered on from 0; true once they are on
    // the disk for good.
    [[nodiscard]] virtual bool Record(const std::vector<PassRecord>& batch) = 0;
    // The pass's end: the records whose outcome or after differ from what was recorded, by
    // their number.
    virtual void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) = 0;
};

[[nodiscard]] PassResult RunPass(FileSystem& fileSystem, const std::vector<PassFile>& files,
                                 const PassWrite& write, const PassProgress& goOn);

// The same pass, each batch of files recorded in `journal` before any of them is written (the
// next batch's records written while the files of the one before are). A journal that fails
// stops the pass before the first file it did not record; `journalFailed` says so. Where the
// file system lends instances of its own (FileSystem::Another), a large batch is read ahead
// and written over a few threads, each file through one thread's instance; the result is the
// same, in the same order.
[[nodiscard]] PassResult RunPass(FileSystem& fileSystem, const std::vector<PassFile>& files,
                                 const PassWrite& write, const PassProgress& goOn,
                                 PassJournal& journal);

// The pass that puts back what `change` replaced, each file exactly as it was.
[[nodiscard]] std::vector<PassFile> UndoFiles(const LastChange& change);
// One file of such a pass: what a change of `kind` found in it and left it.
[[nodiscard]] PassFile UndoFile(ChangeKind kind, std::string path, const FileIdentity& identity,
                                const FileState& before, const FileState& after);

}  // namespace tavorel
