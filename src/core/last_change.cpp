#include "last_change.h"

#include <utility>

namespace tavorel {

FileState ReadFileState(const FileSystem& fileSystem, const std::string& path) {
    return fileSystem.ReadState(path);
}

bool StateDiffers(const FileState& before, const FileState& after) {
    const FileTimes& a = before.times.times;
    const FileTimes& b = after.times.times;
    return !(a.creation == b.creation) || !(a.lastAccess == b.lastAccess) ||
           !(a.lastWrite == b.lastWrite) || before.attributes.value != after.attributes.value;
}

bool ChangedSince(const FileState& left, const FileState& now) {
    return !(left.times.times.lastWrite == now.times.times.lastWrite) ||
           left.attributes.value != now.attributes.value;
}

void ChangeRecorder::Before(const std::string& path) {
    Before(path, ReadFileState(fileSystem_, path));
}

void ChangeRecorder::Before(const std::string& path, FileState state) {
    before_.emplace_back(path, state);
}

LastChange ChangeRecorder::Finish() const {
    LastChange change{kind_, {}};
    for (const auto& [path, before] : before_) {
        if (!before.ok()) continue;
        // A command changes either the times or the attributes, and so one reading says what.
        FileState after = before;
        if (kind_ == ChangeKind::Times) {
            after.times = fileSystem_.ReadTimes(path);
        } else {
            after.attributes = fileSystem_.ReadAttributes(path);
        }
        if (after.ok() && StateDiffers(before, after))
            change.files.push_back({path, before, after});
    }
    return change;
}

namespace {

// Writes back what the change replaced; says what went wrong, if anything did.
UndoFailure PutBack(FileSystem& fileSystem, ChangeKind kind, const ChangedFile& file) {
    UndoFailure outcome{file.path, false, FileFailure::None, {}};
    if (kind == ChangeKind::Times) {
        outcome.times = fileSystem.WriteTimes(file.path, file.before.times.times);
    } else {
        outcome.failure = fileSystem.WriteAttributes(file.path, file.before.attributes.value);
    }
    return outcome;
}

bool Failed(const UndoFailure& outcome) {
    return outcome.changedSince || outcome.failure != FileFailure::None || !outcome.times.ok();
}

}  // namespace

UndoResult UndoLastChange(FileSystem& fileSystem, const LastChange& change,
                          const std::function<bool(std::size_t done)>& goOn) {
    UndoResult result;
    ChangeRecorder redo(fileSystem, change.kind);
    // The hidden names of a whole folder are written once, at the end, as the command did.
    const bool batched = change.kind == ChangeKind::Attributes && change.files.size() > 1;
    if (batched) fileSystem.BeginBatch();
    std::size_t done = 0;
    for (const ChangedFile& file : change.files) {
        const FileState now = ReadFileState(fileSystem, file.path);
        if (!now.ok()) {
            const FileFailure failure = now.times.ok() ? now.attributes.failure : now.times.failure;
            result.failures.push_back({file.path, false, failure, {}});
        } else if (ChangedSince(file.after, now)) {
            result.failures.push_back({file.path, true, FileFailure::None, {}});
        } else {
            redo.Before(file.path, now);
            UndoFailure outcome = PutBack(fileSystem, change.kind, file);
            if (Failed(outcome)) result.failures.push_back(std::move(outcome));
        }
        if (!goOn(++done)) break;
    }
    // Read while the batch still knows the hidden names, as the command does; again if the
    // batch could not be written after all.
    result.redo = redo.Finish();
    if (batched) {
        result.batchEnd = fileSystem.EndBatch();
        if (!result.batchEnd.ok()) result.redo = redo.Finish();
    }
    return result;
}

}  // namespace tavorel
