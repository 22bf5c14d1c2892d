#include "core/commands/folder_pass.h"

#include <algorithm>
#include <unordered_set>

#include "core/services/file_system.h"

namespace tavorel {
namespace {

bool Replaced(const PassFile& file, const FileState& now) {
    return file.identity.known() && now.identity.known() && !(file.identity == now.identity);
}

FileFailure FailureOf(const FileState& state) {
    return state.times.ok() ? state.attributes.failure : state.times.failure;
}

// What the file holds once its times are written, known from what was written: the disk keeps
// exactly what it was given, or the write says it did not.
FileState TimesAfter(const FileState& before, const TimesChange& change) {
    FileState after = before;
    FileTimes& times = after.times.times;
    if (change.creation) {
        times.creation = *change.creation;
        times.beyondTicks.creation = change.beyondTicks.creation;
    }
    if (change.lastAccess) {
        times.lastAccess = *change.lastAccess;
        times.beyondTicks.lastAccess = change.beyondTicks.lastAccess;
    }
    if (change.lastWrite) {
        times.lastWrite = *change.lastWrite;
        times.beyondTicks.lastWrite = change.beyondTicks.lastWrite;
    }
    return after;
}

class Pass {
  public:
    Pass(FileSystem& fileSystem, ChangeKind kind) : fileSystem_(fileSystem) {
        result_.change.kind = kind;
    }

    void Handle(const PassFile& file, const PassWrite& write) {
        result_.lastBefore.reset();
        const FileState before = fileSystem_.ReadState(file.path);
        if (!before.ok()) return Fail(file.path, FailureOf(before));
        if (Replaced(file, before)) return Fail(file.path, FileFailure::Replaced);
        result_.lastBefore = before;
        if (file.mustStillHold && ChangedSince(*file.mustStillHold, before)) {
            result_.failures.push_back({file.path, FileFailure::None, true, {}});
            return;
        }
        const FileState after = write.kind == ChangeKind::Times
                                    ? WriteTimes(file.path, before, write)
                                    : WriteAttributes(file.path, before, write);
        if (after.ok() && StateDiffers(before, after)) {
            result_.change.files.push_back({file.path, before.identity, before, after});
        }
    }

    // The batch is written now; the files whose hidden choice it could not record are failures
    // too, and what they hold is read again for the undo.
    PassResult End() {
        result_.batchEnd = fileSystem_.EndBatch();
        if (result_.batchEnd.ok()) return std::move(result_);
        const std::unordered_set<std::string> unrecorded(result_.batchEnd.files.begin(),
                                                         result_.batchEnd.files.end());
        for (const std::string& path : result_.batchEnd.files) Fail(path, result_.batchEnd.failure);
        auto& files = result_.change.files;
        for (ChangedFile& changed : files) {
            if (unrecorded.contains(changed.path)) {
                changed.after.attributes = fileSystem_.ReadAttributes(changed.path);
            }
        }
        std::erase_if(files, [](const ChangedFile& changed) {
            return !changed.after.ok() || !StateDiffers(changed.before, changed.after);
        });
        return std::move(result_);
    }

    std::size_t& done() { return result_.done; }

  private:
    FileState WriteTimes(const std::string& path, const FileState& before, const PassWrite& write) {
        if (write.times.empty()) return before;
        const TimesWriting written = fileSystem_.WriteTimes(path, write.times);
        if (!written.ok()) result_.failures.push_back({path, FileFailure::None, false, written});
        if (written.ok() && KeepsTimesExactly(path)) return TimesAfter(before, write.times);
        // Where a write failed, even in part, or the disk rounds what it keeps (FAT keeps last
        // writes to two seconds), what the file holds is read again: the undo compares it.
        FileState after = before;
        after.times = fileSystem_.ReadTimes(path);
        return after;
    }

    // Asked once a folder: a pass's files mostly share theirs.
    bool KeepsTimesExactly(const std::string& path) {
        const std::size_t separator = path.find_last_of("/\\");
        const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator);
        if (folder != exactFolder_.first) {
            const DiskKind kind = fileSystem_.DiskKindOf(folder);
            const bool exact = kind == DiskKind::Ext4 || kind == DiskKind::Xfs ||
                               kind == DiskKind::Btrfs || kind == DiskKind::Tmpfs ||
                               kind == DiskKind::Ntfs;
            exactFolder_ = {folder, exact};
        }
        return exactFolder_.second;
    }

    FileState WriteAttributes(const std::string& path, const FileState& before,
                              const PassWrite& write) {
        const FileFailure failure =
            write.exactAttributes ? fileSystem_.RestoreAttributes(path, *write.exactAttributes)
                                  : fileSystem_.WriteAttributes(path, write.attributes);
        if (failure != FileFailure::None) Fail(path, failure);
        // Which permission bits a value leaves is the system's rule: the file says.
        FileState after = before;
        after.attributes = fileSystem_.ReadAttributes(path);
        return after;
    }

    void Fail(const std::string& path, FileFailure failure) {
        result_.failures.push_back({path, failure, false, {}});
    }

    FileSystem& fileSystem_;
    PassResult result_;
    std::pair<std::string, bool> exactFolder_{"\n", false};
};

// The times that the change replaced, put back as they were; the others stay as they are now.
TimesChange TimesPutBack(const FileTimes& before, const FileTimes& after) {
    TimesChange change;
    change.beyondTicks = before.beyondTicks;
    const auto differs = [](FILETIME a, std::uint8_t aBeyond, FILETIME b, std::uint8_t bBeyond) {
        return !(a == b) || aBeyond != bBeyond;
    };
    if (differs(before.creation, before.beyondTicks.creation, after.creation,
                after.beyondTicks.creation)) {
        change.creation = before.creation;
    }
    if (differs(before.lastAccess, before.beyondTicks.lastAccess, after.lastAccess,
                after.beyondTicks.lastAccess)) {
        change.lastAccess = before.lastAccess;
    }
    if (differs(before.lastWrite, before.beyondTicks.lastWrite, after.lastWrite,
                after.beyondTicks.lastWrite)) {
        change.lastWrite = before.lastWrite;
    }
    return change;
}

}  // namespace

PassResult RunPass(FileSystem& fileSystem, const std::vector<PassFile>& files,
                   const PassWrite& write, const PassProgress& goOn) {
    Pass pass(fileSystem, write.kind);
    fileSystem.BeginBatch();
    for (const PassFile& file : files) {
        pass.Handle(file, file.own ? *file.own : write);
        if (!goOn(++pass.done())) break;
    }
    return pass.End();
}

std::vector<PassFile> UndoFiles(const LastChange& change) {
    std::vector<PassFile> files;
    files.reserve(change.files.size());
    for (const ChangedFile& changed : change.files) {
        PassWrite write{change.kind, {}, 0, std::nullopt};
        if (change.kind == ChangeKind::Times) {
            write.times = TimesPutBack(changed.before.times.times, changed.after.times.times);
        } else {
            write.exactAttributes = changed.before.attributes;
        }
        files.push_back({changed.path, changed.identity, changed.after, write});
    }
    return files;
}

}  // namespace tavorel
