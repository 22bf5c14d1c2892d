#pragma once

// What undoing one change of the history does to each of its files, given what each file holds
// now and what the changes after it wrote. A file is put back only where it still holds what
// the change left it: one that another program changed since, or that a later change of this
// program's wrote again (and that still stands), is left alone and named, with that change.
// Of a change cut short, only the files it wrote are put back: each holds either what it held
// before or what the change wrote, and the comparison tells which. Of a change partly undone
// (an undo of it cut short), the files that undo put back are back already: they are counted
// as such, neither written again nor blamed on anyone; and of that undo, the files a later undo
// of the same change wrote are none of its own any more, and are left as they are.

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/commands/folder_pass.h"
#include "core/commands/last_change.h"
#include "core/history/history.h"
#include "core/services/file_system_values.h"
#include "core/text/join_path.h"

namespace tavorel {

class FileSystem;

enum class HeldNow {
    Before,   // what it held before the change: not written
    Written,  // what the change wrote
    Neither,  // another program changed it since
};

// Decided by the first time that the change set to another value (last write first), or for
// attributes by read-only and hidden (and every permission bit where the change gave them).
[[nodiscard]] HeldNow CompareWithRecord(const PassRecord& record, const FileState& now);

// How many of the change's files were written: those it says it wrote, and of those it never
// said, the ones that hold what it was writing. The files are read over a few threads, each
// through an instance of its own, where the file system lends them (FileSystem::Another).
// Once `stop` is set, the files left are not read and the count means nothing.
[[nodiscard]] std::size_t WrittenFiles(const ChangeSummary& change,
                                       const std::vector<PassRecord>& records,
                                       const FileSystem& fileSystem,
                                       const std::atomic<bool>* stop = nullptr);

struct UndoPlan {
    ChangeSummary change;
    // The undo's pass over the files to put back: each file's own write gives back what the
    // change found, and the file is left alone unless it still holds what the change left it.
    std::vector<PassFile> toPutBack;
    // The folder that holds them, which the question names.
    CommonFolder folder;
    // Left alone before the pass: written again by a later change that stands, or changed by
    // another program since an interrupted change wrote them.
    std::vector<PassFailure> leftAlone;
    // The change's records that the history could not read back (a database damaged since
    // they were written): their files cannot be put back.
    std::size_t unreadable = 0;
    // Files that hold again what the change found, put back by an undo of it cut short.
    std::size_t alreadyBack = 0;
};

// Nothing where the change is not in the history, is taken back already, or is still being
// written by another process.
[[nodiscard]] std::optional<UndoPlan> PlanUndo(const History& history, ChangeId change,
                                               const FileSystem& fileSystem);

// The newest change that stands (Ctrl+Z's), if any. Where that is an undo cut short, it is
// the change it was taking back, partly undone: Ctrl+Z goes on with what was stopped. The undo
// cut short is taken back from the history's dialog.
[[nodiscard]] std::optional<ChangeSummary> NewestStanding(const History& history);

// Whether a change can be taken back now.
[[nodiscard]] bool CanUndo(const ChangeSummary& change);

}  // namespace tavorel
