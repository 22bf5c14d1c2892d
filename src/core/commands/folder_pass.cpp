#include "core/commands/folder_pass.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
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

    // A file read and checked, about to be written.
    struct Prepared {
        const PassFile* file = nullptr;
        const PassWrite* write = nullptr;
        FileState before;
        FileFailure failure = FileFailure::None;
        bool changedSince = false;
        // Its number among the journal's records; kNoRecord for a file the pass will not write.
        std::size_t record = kNoRecord;
        [[nodiscard]] bool ready() const { return failure == FileFailure::None && !changedSince; }
    };
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    void Handle(const PassFile& file, const PassWrite& write) { Apply(Read(file, write)); }

    [[nodiscard]] Prepared Read(const PassFile& file, const PassWrite& write) const {
        return ReadWith(fileSystem_, file, write);
    }
    // Through `reader`, which may be another thread's instance.
    [[nodiscard]] static Prepared ReadWith(const FileSystem& reader, const PassFile& file,
                                           const PassWrite& write) {
        Prepared prepared{&file, &write, reader.ReadState(file.path)};
        if (!prepared.before.ok()) {
            prepared.failure = FailureOf(prepared.before);
        } else if (Replaced(file, prepared.before)) {
            prepared.failure = FileFailure::Replaced;
        } else if (file.mustStillHold && ChangedSince(*file.mustStillHold, prepared.before)) {
            prepared.changedSince = true;
        }
        return prepared;
    }

    // A file read ahead, for its record, is read again as it is written: another program may
    // have replaced it (by a folder, a link, another file) or changed it since.
    [[nodiscard]] Prepared Reread(const Prepared& ahead) const {
        if (!ahead.ready() || ahead.record == kNoRecord) return ahead;
        Prepared now = Read(*ahead.file, *ahead.write);
        now.record = ahead.record;
        if (now.ready() && (!(now.before.identity == ahead.before.identity) ||
                            ChangedSince(ahead.before, now.before))) {
            now.changedSince = true;
        }
        return now;
    }

    void Apply(const Prepared& prepared) {
        const PassFile& file = *prepared.file;
        result_.lastBefore.reset();
        if (prepared.failure != FileFailure::None) return Fail(file.path, prepared.failure);
        const FileState& before = prepared.before;
        result_.lastBefore = before;
        if (prepared.changedSince) {
            result_.failures.push_back({file.path, FileFailure::None, true, std::nullopt, {}});
            return;
        }
        const PassWrite& write = *prepared.write;
        const FileState after = write.kind == ChangeKind::Times
                                    ? WriteTimes(file.path, before, write)
                                    : WriteAttributes(file.path, before, write);
        if (after.ok() && StateDiffers(before, after)) {
            result_.change.files.push_back({file.path, before.identity, before, after});
            changedRecords_.push_back(prepared.record);
        }
    }

    void JournalFailed() { result_.journalFailed = true; }

    // What the journal must be told at the end: every record but those written as planned.
    [[nodiscard]] std::vector<std::pair<std::size_t, PassRecord>> Outcomes(
        std::vector<PassRecord>& records) const {
        std::vector<bool> changed(records.size(), false);
        const auto& files = result_.change.files;
        std::vector<std::pair<std::size_t, PassRecord>> updates;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::size_t record = changedRecords_[i];
            if (record == kNoRecord) continue;
            changed[record] = true;
            PassRecord& planned = records[record];
            if (!StateDiffers(planned.after, files[i].after)) continue;
            planned.before = files[i].before;
            planned.after = files[i].after;
            planned.outcome = PassOutcome::Written;
            updates.emplace_back(record, planned);
        }
        for (std::size_t record = 0; record < records.size(); ++record) {
            if (changed[record]) continue;
            records[record].outcome = PassOutcome::NotWritten;
            updates.emplace_back(record, records[record]);
        }
        return updates;
    }

    // The batch is written now; the files whose hidden choice it could not record are failures
    // too, and what they hold is read again for the undo.
    void End() {
        result_.batchEnd = fileSystem_.EndBatch();
        if (result_.batchEnd.ok()) return;
        const std::unordered_set<std::string> unrecorded(result_.batchEnd.files.begin(),
                                                         result_.batchEnd.files.end());
        for (const std::string& path : result_.batchEnd.files) Fail(path, result_.batchEnd.failure);
        auto& files = result_.change.files;
        for (ChangedFile& changed : files) {
            if (unrecorded.contains(changed.path)) {
                changed.after.attributes = fileSystem_.ReadAttributes(changed.path);
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i].after.ok() || !StateDiffers(files[i].before, files[i].after)) continue;
            files[kept] = std::move(files[i]);
            changedRecords_[kept] = changedRecords_[i];
            ++kept;
        }
        files.resize(kept);
        changedRecords_.resize(kept);
    }

    [[nodiscard]] PassResult Take() { return std::move(result_); }

    std::size_t& done() { return result_.done; }
    [[nodiscard]] const PassResult& result() const { return result_; }

  private:
    FileState WriteTimes(const std::string& path, const FileState& before, const PassWrite& write) {
        if (write.times.empty()) return before;
        const TimesWriting written = fileSystem_.WriteTimes(path, write.times);
        if (!written.ok()) {
            result_.failures.push_back({path, FileFailure::None, false, std::nullopt, written});
        }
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
        result_.failures.push_back({path, failure, false, std::nullopt, {}});
    }

    FileSystem& fileSystem_;
    PassResult result_;
    // Beside result_.change.files: the journal's number of each file changed.
    std::vector<std::size_t> changedRecords_;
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
    pass.End();
    return pass.Take();
}

namespace {

// The first batch is small, so that a pass over a few files waits little for its record; later
// ones grow, so that each commit's cost is shared by more files, but no faster than twice the
// one before: the next batch is read and recorded while this one is written, and a batch
// that much larger would keep the writing waiting.
constexpr std::size_t kFirstBatch = 64;
constexpr std::size_t kLargestBatch = 8192;

// What a file will hold once written, where the disk keeps what it is given.
FileState PlannedAfter(const FileState& before, const PassWrite& write) {
    if (write.kind == ChangeKind::Times) return TimesAfter(before, write.times);
    FileState after = before;
    if (write.exactAttributes) {
        after.attributes = *write.exactAttributes;
    } else {
        after.attributes.value = (before.attributes.value & ~3u) | (write.attributes & 3u);
    }
    return after;
}

// Whoever runs the pass (the window's thread) keeps answering while the journal commits a
// batch, which waits for the disk: the progress is told again every few hundredths of a
// second. False where a stop was asked meanwhile.
template <typename Future>
bool AnsweringWait(Future& future, const PassProgress& goOn, std::size_t done) {
    constexpr std::chrono::milliseconds kAnswerEvery{20};
    while (future.wait_for(kAnswerEvery) != std::future_status::ready) {
        if (!goOn(done)) return false;
    }
    return true;
}

struct Batch {
    std::vector<Pass::Prepared> files;
    std::vector<PassRecord> records;
};

}  // namespace

PassResult RunPass(FileSystem& fileSystem, const std::vector<PassFile>& files,
                   const PassWrite& write, const PassProgress& goOn, PassJournal& journal) {
    Pass pass(fileSystem, write.kind);
    std::vector<PassRecord> records;
    // Where the system lends another instance, the next batch is read on the journal's thread
    // too, and the pass's own thread only reads each file again as it writes it.
    const std::unique_ptr<FileSystem> reader = fileSystem.Another();
    std::size_t next = 0;
    std::size_t size = kFirstBatch;
    const auto readBatch = [&files, &write](const FileSystem& with, std::size_t begin,
                                            std::size_t end, std::size_t base) {
        auto batch = std::make_unique<Batch>();
        for (std::size_t i = begin; i < end; ++i) {
            const PassFile& file = files[i];
            Pass::Prepared prepared = Pass::ReadWith(with, file, file.own ? *file.own : write);
            if (prepared.ready()) {
                prepared.record = base + batch->records.size();
                batch->records.push_back({file.path, prepared.before, *prepared.write,
                                          PlannedAfter(prepared.before, *prepared.write)});
            }
            batch->files.push_back(prepared);
        }
        return batch;
    };
    using Recorded = std::pair<std::unique_ptr<Batch>, bool>;
    const auto readAndRecord = [&]() {
        const std::size_t begin = next;
        const std::size_t end = std::min(files.size(), next + size);
        next = end;
        size = std::min(size * 2, kLargestBatch);
        const std::size_t base = records.size();
        if (reader) {
            return std::async(std::launch::async, [&, begin, end, base] {
                std::unique_ptr<Batch> batch = readBatch(*reader, begin, end, base);
                const bool ok = batch->records.empty() || journal.Record(batch->records);
                return Recorded{std::move(batch), ok};
            });
        }
        std::shared_ptr<Batch> read = readBatch(fileSystem, begin, end, base);
        if (read->records.empty()) {
            std::promise<Recorded> nothing;
            nothing.set_value(Recorded{std::make_unique<Batch>(std::move(*read)), true});
            return nothing.get_future();
        }
        return std::async(std::launch::async, [&journal, read] {
            const bool ok = journal.Record(read->records);
            return Recorded{std::make_unique<Batch>(std::move(*read)), ok};
        });
    };

    fileSystem.BeginBatch();
    // The reader's batch only reads: it finds each file through its folder, opened once.
    if (reader) reader->BeginBatch();
    std::future<Recorded> recorded = readAndRecord();
    while (true) {
        const bool goingOn = AnsweringWait(recorded, goOn, pass.done());
        Recorded current = recorded.get();
        if (current.first->files.empty()) break;
        if (!current.second) {
            pass.JournalFailed();
            break;
        }
        // The journal is done with them: they are kept for the pass's end.
        records.insert(records.end(), std::make_move_iterator(current.first->records.begin()),
                       std::make_move_iterator(current.first->records.end()));
        // Stopped while this batch was recorded: none of its files written, told at the end.
        if (!goingOn) break;
        recorded = readAndRecord();
        bool stopped = false;
        for (const Pass::Prepared& prepared : current.first->files) {
            pass.Apply(pass.Reread(prepared));
            if (!goOn(++pass.done())) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            // Recorded ahead but never written: told as such at the end.
            Recorded ahead = recorded.get();
            if (ahead.second) {
                records.insert(records.end(), std::make_move_iterator(ahead.first->records.begin()),
                               std::make_move_iterator(ahead.first->records.end()));
            }
            break;
        }
    }
    if (reader) (void)reader->EndBatch();
    pass.End();
    journal.Finish(pass.Outcomes(records));
    return pass.Take();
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
