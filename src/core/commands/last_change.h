#pragma once

// The way back from the last change. A command's pass notes, for each file it really changed,
// what the file held before and what it holds after, in memory only. Undoing puts the former
// back, exactly, on every file that still holds the latter, and is itself the last change, so
// that the undo can be undone in turn (a redo). A new change replaces the one kept: nothing else
// is kept.

#include <string>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

// What a command changes of a file, and so what an undo puts back.
enum class ChangeKind { Times, Attributes };

// Whether anything of the file differs: one of its times, to the nanosecond, or its attributes,
// permission bits included.
[[nodiscard]] bool StateDiffers(const FileState& before, const FileState& after);

// Whether another program changed the file after `left` was read. The last access is left out,
// since every program that merely reads the file moves it, and so is the creation time: where a
// disk keeps none, the one read is derived from the other times, the last access included.
[[nodiscard]] bool ChangedSince(const FileState& left, const FileState& now);

// Whether a file that a change took from `before` to `after` holds again what it found: every
// time that the change replaced, to the nanosecond, and all that ChangedSince looks at. Its
// undo has nothing to write there, and nobody to blame.
[[nodiscard]] bool HoldsAsFound(const FileState& before, const FileState& after,
                                const FileState& now);

struct ChangedFile {
    std::string path;
    FileIdentity identity;
    FileState before;
    FileState after;
};

struct LastChange {
    ChangeKind kind = ChangeKind::Times;
    std::vector<ChangedFile> files;
    [[nodiscard]] bool empty() const { return files.empty(); }
};

}  // namespace tavorel
