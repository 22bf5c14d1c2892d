#include "core/commands/folder_pass.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "core/commands/attribute_flags.h"
#include "core/commands/spare_threads.h"
#include "core/commands/worker_pool.h"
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

// An undo's file that holds again what the change found in it, put back already (by an undo
// cut short, or by one that the history could not keep): nothing to write, no one to blame.
bool AlreadyBack(const PassFile& file, const FileState& now) {
    if (!file.putsBack || !file.mustStillHold || !file.own) return false;
    const FileState& after = *file.mustStillHold;
    const PassWrite& back = *file.own;
    FileState before = after;
    if (back.kind == ChangeKind::Times) {
        before = TimesAfter(after, back.times);
    } else if (back.exactAttributes) {
        before.attributes = *back.exactAttributes;
    }
    return HoldsAsFound(before, after, now);
}

// What writing one file came to, merged into the pass's result in the order of the files.
struct FileOutcome {
    // What the file held before, where it could be read.
    std::optional<FileState> before;
    std::optional<PassFailure> failure;
    // What it holds now, where the write changed it.
    std::optional<FileState> after;
};

// A file read and checked, about to be written.
struct Prepared {
    const PassFile* file = nullptr;
    const PassWrite* write = nullptr;
    FileState before;
    FileFailure failure = FileFailure::None;
    bool changedSince = false;
    // An undo's file that is back already.
    bool back = false;
    // Its number among the journal's records; kNoRecord for a file the pass will not write.
    std::size_t record = static_cast<std::size_t>(-1);
    [[nodiscard]] bool ready() const {
        return failure == FileFailure::None && !changedSince && !back;
    }
};
constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// What a pass wrote to a file, for the file's other names (hard links) that it reaches later.
struct OwnWrite {
    FileState before;
    FileState after;
};

// What a file held before the pass, where the pass has since written another of its names: what
// the names share and the pass wrote (times, permission bits, the read-only attribute) reads as
// the pass found it. The hidden choice is left as read: on Linux each name has its own.
FileState AsFoundBefore(FileState now, const OwnWrite& own) {
    if (!now.ok()) return now;
    FileTimes& times = now.times.times;
    if (times == own.after.times.times) times = own.before.times.times;
    AttributesReading& attributes = now.attributes;
    const AttributesReading& was = own.before.attributes;
    const AttributesReading& made = own.after.attributes;
    if (attributes.permissions == made.permissions) attributes.permissions = was.permissions;
    const std::uint32_t written = (was.value ^ made.value) & ~kHiddenAttribute;
    const std::uint32_t asMade = written & ~(attributes.value ^ made.value);
    attributes.value = (attributes.value & ~asMade) | (was.value & asMade);
    return now;
}

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.inode * 31 + identity.device);
    }
};

// Reads and writes files through one instance of the file system, on one thread at a time.
class FileWriter {
  public:
    explicit FileWriter(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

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
        } else if (file.mustStillHold) {
            prepared.back = AlreadyBack(file, prepared.before);
            prepared.changedSince =
                !prepared.back && ChangedSince(*file.mustStillHold, prepared.before);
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

    [[nodiscard]] FileOutcome Write(const Prepared& prepared) {
        const PassFile& file = *prepared.file;
        FileOutcome outcome;
        if (prepared.failure != FileFailure::None) {
            outcome.failure = PassFailure{file.path, prepared.failure, false, std::nullopt, {}};
            return outcome;
        }
        const FileState& before = prepared.before;
        outcome.before = before;
        if (prepared.changedSince) {
            outcome.failure = PassFailure{file.path, FileFailure::None, true, std::nullopt, {}};
            return outcome;
        }
        if (prepared.back) return outcome;
        const PassWrite& write = *prepared.write;
        const FileState after = write.kind == ChangeKind::Times
                                    ? WriteTimes(file.path, before, write, outcome)
                                    : WriteAttributes(file.path, before, write, outcome);
        if (after.ok() && StateDiffers(before, after)) outcome.after = after;
        return outcome;
    }

  private:
    FileState WriteTimes(const std::string& path, const FileState& before, const PassWrite& write,
                         FileOutcome& outcome) {
        if (write.times.empty()) return before;
        const TimesWriting written = fileSystem_.WriteTimes(path, write.times);
        if (!written.ok()) {
            outcome.failure = PassFailure{path, FileFailure::None, false, std::nullopt, written};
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
        const std::string_view folder = separator == std::string::npos
                                            ? std::string_view(".")
                                            : std::string_view(path).substr(0, separator);
        if (folder != exactFolder_.first) {
            exactFolder_.first = folder;
            const DiskKind kind = fileSystem_.DiskKindOf(exactFolder_.first);
            exactFolder_.second = kind == DiskKind::Ext4 || kind == DiskKind::Xfs ||
                                  kind == DiskKind::Btrfs || kind == DiskKind::Tmpfs ||
                                  kind == DiskKind::Ntfs;
        }
        return exactFolder_.second;
    }

    FileState WriteAttributes(const std::string& path, const FileState& before,
                              const PassWrite& write, FileOutcome& outcome) {
        const FileFailure failure =
            write.exactAttributes ? fileSystem_.RestoreAttributes(path, *write.exactAttributes)
                                  : fileSystem_.WriteAttributes(path, write.attributes);
        if (failure != FileFailure::None) {
            outcome.failure = PassFailure{path, failure, false, std::nullopt, {}};
        }
        // Which permission bits a value leaves is the system's rule: the file says.
        FileState after = before;
        after.attributes = fileSystem_.ReadAttributes(path);
        return after;
    }

    FileSystem& fileSystem_;
    std::pair<std::string, bool> exactFolder_{"\n", false};
};

class Pass {
  public:
    // Room for every file at once: the change of a million files grown by doubling would move
    // all it held so far, a tenth of a second during which the window could not answer.
    Pass(FileSystem& fileSystem, ChangeKind kind, std::size_t files)
        : fileSystem_(fileSystem), writer_(fileSystem) {
        result_.change.kind = kind;
        result_.change.files.reserve(files);
        changedRecords_.reserve(files);
    }

    void Handle(const PassFile& file, const PassWrite& write) {
        Prepared prepared = writer_.Read(file, write);
        SeenAgain(prepared, nullptr);
        Merge(prepared, writer_.Write(prepared));
    }
    // A file read ahead for its record, written on the pass's own thread.
    void Apply(const Prepared& ahead) {
        Prepared now = writer_.Reread(ahead);
        SeenAgain(now, &ahead);
        Merge(now, writer_.Write(now));
    }

    // What became of a file, in the order of the files.
    void Merge(const Prepared& prepared, FileOutcome outcome) {
        result_.lastBefore = outcome.before;
        if (outcome.failure) result_.failures.push_back(std::move(*outcome.failure));
        if (!outcome.after) return;
        const FileState& before = *result_.lastBefore;
        result_.change.files.push_back(
            {prepared.file->path, before.identity, before, *outcome.after});
        changedRecords_.push_back(prepared.record);
        if (before.names > 1 && before.identity.known()) {
            own_.try_emplace(before.identity, OwnWrite{before, *outcome.after});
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
            // A file's second name, read ahead after the pass wrote its first, was recorded with
            // what that write left in it: its record takes what it held before the pass.
            if (!StateDiffers(planned.after, files[i].after) &&
                !StateDiffers(planned.before, files[i].before)) {
                continue;
            }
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

    // The batch is written now, on this thread's instance and on `others` (which wrote files
    // of their own, none of what the files share); the files whose hidden choice it could not
    // record are failures too, and what they hold is read again for the undo.
    void End(const std::vector<BatchEnd>& others = {}) {
        result_.batchEnd = fileSystem_.EndBatch();
        for (const BatchEnd& other : others) {
            if (other.ok()) continue;
            if (result_.batchEnd.ok()) {
                result_.batchEnd = other;
            } else {
                result_.batchEnd.files.insert(result_.batchEnd.files.end(), other.files.begin(),
                                              other.files.end());
            }
        }
        if (result_.batchEnd.ok()) return;
        const std::unordered_set<std::string> unrecorded(result_.batchEnd.files.begin(),
                                                         result_.batchEnd.files.end());
        for (const std::string& path : result_.batchEnd.files) {
            result_.failures.push_back({path, result_.batchEnd.failure, false, std::nullopt, {}});
        }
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
    FileSystem& fileSystem_;
    FileWriter writer_;
    PassResult result_;
    // Beside result_.change.files: the journal's number of each file changed.
    std::vector<std::size_t> changedRecords_;
    // What the pass wrote to each file it changed that has other names, by identity.
    std::unordered_map<FileIdentity, OwnWrite, IdentityHash> own_;

    // A second name of a file that the pass has written under another (a hard link) finds what
    // the pass wrote there: read as the pass found it, it is not taken for another program's
    // change, and its undo puts back what it held before the pass. A file read ahead without a
    // record of its own is left as it was found: it was never recorded.
    void SeenAgain(Prepared& prepared, const Prepared* ahead) {
        if (own_.empty() || prepared.before.names < 2 || !prepared.before.ok() ||
            prepared.failure != FileFailure::None) {
            return;
        }
        if (ahead != nullptr && prepared.record == kNoRecord) return;
        const auto written = own_.find(prepared.before.identity);
        if (written == own_.end()) return;
        prepared.before = AsFoundBefore(prepared.before, written->second);
        const PassFile& file = *prepared.file;
        prepared.back = AlreadyBack(file, prepared.before);
        prepared.changedSince =
            !prepared.back &&
            ((file.mustStillHold && ChangedSince(*file.mustStillHold, prepared.before)) ||
             (ahead != nullptr &&
              (!(ahead->before.identity == prepared.before.identity) ||
               ChangedSince(AsFoundBefore(ahead->before, written->second), prepared.before))));
    }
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
    Pass pass(fileSystem, write.kind, files.size());
    fileSystem.BeginBatch();
    for (const PassFile& file : files) {
        pass.Handle(file, file.own ? *file.own : write);
        if (!goOn(++pass.done())) break;
    }
    pass.End();
    return pass.Take();
}

namespace {

// The first batch is as large as the files that can be read and written in about the time that
// a commit waits for the disk: smaller ones would each wait for a commit of their own, larger
// ones keep the first write waiting for its reading. Later ones grow, so that each commit's
// cost is shared by more files, but no faster than twice the one before: the next batch is read
// and recorded while this one is written, and a batch that much larger would keep the writing
// waiting.
constexpr std::size_t kFirstBatch = 1024;
constexpr std::size_t kLargestBatch = 8192;

// What a file will hold once written, where the disk keeps what it is given.
FileState PlannedAfter(const FileSystem& fileSystem, const std::string& path,
                       const FileState& before, const PassWrite& write) {
    if (write.kind == ChangeKind::Times) return TimesAfter(before, write.times);
    FileState after = before;
    after.attributes = write.exactAttributes
                           ? *write.exactAttributes
                           : fileSystem.AttributesWritten(path, before, write.attributes);
    return after;
}

// Whoever runs the pass (the window's thread) keeps answering while the journal commits a
// batch, which waits for the disk: the progress is told again every hundredth of a
// second. False where a stop was asked meanwhile.
template <typename Future>
bool AnsweringWait(Future& future, const PassProgress& goOn, std::size_t done) {
    constexpr std::chrono::milliseconds kAnswerEvery{10};
    while (future.wait_for(kAnswerEvery) != std::future_status::ready) {
        if (!goOn(done)) return false;
    }
    return true;
}

struct Batch {
    std::vector<Prepared> files;
    // Beside each file, its record where the pass is to write it, until they are numbered.
    std::vector<std::optional<PassRecord>> planned;
    std::vector<PassRecord> records;
};

// A file read ahead: what it holds, and its record where the pass is to write it.
void ReadAhead(const FileSystem& reader, const PassFile& file, const PassWrite& write,
               Prepared& prepared, std::optional<PassRecord>& planned) {
    prepared = FileWriter::ReadWith(reader, file, file.own ? *file.own : write);
    if (!prepared.ready()) return;
    planned = PassRecord{file.path, prepared.before, *prepared.write,
                         PlannedAfter(reader, file.path, prepared.before, *prepared.write)};
}

// The batch's records, numbered on from `base` in the order of its files.
void NumberRecords(Batch& batch, std::size_t base) {
    for (std::size_t i = 0; i < batch.planned.size(); ++i) {
        if (!batch.planned[i]) continue;
        batch.files[i].record = base + batch.records.size();
        batch.records.push_back(std::move(*batch.planned[i]));
    }
    batch.planned.clear();
}

// A batch this large is read ahead and written over the workers' threads; a smaller one, a pass's
// first few files, on the pass's own thread, which then waits for no thread to start.
constexpr std::size_t kSpreadFrom = 256;
// Past eight threads writing, the disk's own locks decide, not the cores; the reading ahead
// of the next batch, which runs beside the writing, takes fewer.
constexpr unsigned kMostWriters = 8;
constexpr unsigned kMostReaders = 4;
// A batch takes a thread for every kSpreadFrom files, up to `most`, the pass's own among them:
// each thread more costs its wake-up.
unsigned ThreadsFor(std::size_t files, unsigned most = kMostWriters) {
    return static_cast<unsigned>(
        std::min<std::size_t>(most, (files + kSpreadFrom - 1) / kSpreadFrom));
}
// Each thread takes this many consecutive files at a time, so that each hand-out costs little
// and files made together, which share blocks of ext4's inode table, mostly go to one thread.
constexpr std::size_t kStretch = 64;

// Whether writing the file changes nothing that the files share (file_system.h): its times, or
// its attributes with its hidden choice left as it is. A file with other names (hard links) is
// written on the pass's own thread, which knows what it wrote under the others.
bool WritesOnlyItself(const Prepared& prepared) {
    if (!prepared.ready()) return true;
    if (prepared.before.names > 1) return false;
    if (prepared.write->kind == ChangeKind::Times) return true;
    const PassWrite& write = *prepared.write;
    const std::uint32_t wanted =
        write.exactAttributes ? write.exactAttributes->value : write.attributes;
    return ((wanted ^ prepared.before.attributes.value) & kHiddenAttribute) == 0;
}

// The files of a large batch read ahead or written over a few threads, each through an instance
// of the file system of its own (file_system.h's Another). Files are handed to the first thread
// free, in their order, and a stop hands out none after it: the files written are still the
// first ones, and their outcomes are merged into the pass in their order.
class PassWorkers {
  public:
    // Up to `most` of them, as many as the machine has cores, the caller among them; none where
    // the system lends no instance or the machine has a single core.
    static std::unique_ptr<PassWorkers> For(const FileSystem& fileSystem, unsigned most) {
        const unsigned workers = std::min(std::thread::hardware_concurrency(), most);
        if (workers < 2) return nullptr;
        std::vector<std::unique_ptr<FileSystem>> systems;
        for (unsigned i = 0; i < workers; ++i) {
            std::unique_ptr<FileSystem> system = fileSystem.Another();
            if (!system) return nullptr;
            system->BeginBatch();
            systems.push_back(std::move(system));
        }
        return std::unique_ptr<PassWorkers>(new PassWorkers(std::move(systems)));
    }

    // The files from `begin` to `end`, the caller reading its share.
    [[nodiscard]] std::unique_ptr<Batch> Read(const std::vector<PassFile>& files,
                                              const PassWrite& write, std::size_t begin,
                                              std::size_t end) {
        auto batch = std::make_unique<Batch>();
        batch->files.resize(end - begin);
        batch->planned.resize(end - begin);
        pool_.Start(end - begin, kStretch, [&](std::size_t worker, std::size_t item) {
            ReadAhead(*systems_[worker], files[begin + item], write, batch->files[item],
                      batch->planned[item]);
        });
        (void)pool_.Help(std::chrono::steady_clock::time_point::max());
        while (!pool_.WaitFor(std::chrono::seconds(1))) {
        }
        return batch;
    }

    [[nodiscard]] static bool Spreads(const Batch& batch) {
        return batch.files.size() >= kSpreadFrom &&
               std::all_of(batch.files.begin(), batch.files.end(), WritesOnlyItself);
    }

    // Each file read again and written, the progress told as they are finished; false where a
    // stop was asked: the files handed out until then are written, the others not reached. The
    // pass's own thread writes its share too, and tells the progress between its stretches.
    bool Write(Pass& pass, const std::vector<Prepared>& files, const PassProgress& goOn) {
        outcomes_.clear();
        outcomes_.resize(files.size());
        pool_.Start(files.size(), kStretch, [this, &files](std::size_t worker, std::size_t item) {
            FileWriter& writer = writers_[worker];
            outcomes_[item] = writer.Write(writer.Reread(files[item]));
        });
        constexpr std::chrono::milliseconds kAnswerEvery{10};
        const std::size_t doneBefore = pass.done();
        bool goingOn = true;
        const auto tell = [&] {
            if (goingOn && !goOn(doneBefore + pool_.Finished())) {
                goingOn = false;
                pool_.Stop();
            }
        };
        // A file at a time: on a slow disk (a network share) a stretch of them would keep the
        // window from answering.
        while (goingOn && !pool_.Help(std::chrono::steady_clock::now() + kAnswerEvery, 1)) tell();
        while (!pool_.WaitFor(kAnswerEvery)) tell();
        const std::size_t handed = pool_.Handed();
        for (std::size_t i = 0; i < handed; ++i) pass.Merge(files[i], std::move(outcomes_[i]));
        pass.done() += handed;
        return goingOn && goOn(pass.done());
    }

    // What each instance's batch could not record.
    [[nodiscard]] std::vector<BatchEnd> End() {
        std::vector<BatchEnd> ends;
        for (const std::unique_ptr<FileSystem>& system : systems_) {
            ends.push_back(system->EndBatch());
        }
        return ends;
    }

  private:
    // The last instance is the caller's.
    explicit PassWorkers(std::vector<std::unique_ptr<FileSystem>> systems)
        : systems_(std::move(systems)), pool_(systems_.size() - 1) {
        writers_.reserve(systems_.size());
        for (const std::unique_ptr<FileSystem>& system : systems_) writers_.emplace_back(*system);
    }

    std::vector<std::unique_ptr<FileSystem>> systems_;
    std::vector<FileWriter> writers_;  // one a thread, over its own instance
    std::vector<FileOutcome> outcomes_;
    WorkerPool pool_;
};

}  // namespace

PassResult RunPass(FileSystem& fileSystem, const std::vector<PassFile>& files,
                   const PassWrite& write, const PassProgress& goOn, PassJournal& journal) {
    Pass pass(fileSystem, write.kind, files.size());
    std::vector<PassRecord> records;
    records.reserve(files.size());
    // Where the system lends another instance, each batch is read on a thread of its own while
    // the one before is recorded, and recorded while the one before that is written: the pass's
    // own thread only reads each file again as it writes it.
    const std::unique_ptr<FileSystem> reader = fileSystem.Another();
    std::size_t next = 0;
    std::size_t size = kFirstBatch;
    // A batch large enough is read ahead over threads of their own, the first one too: spare
    // threads cost no start. A pass of a single batch reads it and writes it over the same
    // threads, which then read nothing while they write. Writers are made otherwise at the first
    // batch that they can write.
    std::unique_ptr<PassWorkers> workers;
    bool workersAsked = false;
    std::unique_ptr<PassWorkers> ownReaders;
    PassWorkers* readers = nullptr;
    if (reader && files.size() >= kSpreadFrom) {
        if (files.size() <= kFirstBatch) {
            workers = PassWorkers::For(fileSystem, ThreadsFor(files.size()));
            workersAsked = true;
            readers = workers.get();
        } else {
            ownReaders = PassWorkers::For(fileSystem, kMostReaders);
            readers = ownReaders.get();
        }
    }
    // The next batch's files, read through `with`.
    const auto readNext = [&](const FileSystem& with) {
        const std::size_t begin = next;
        const std::size_t end = std::min(files.size(), next + size);
        next = end;
        size = std::min(size * 2, kLargestBatch);
        if (readers && end - begin >= kSpreadFrom) return readers->Read(files, write, begin, end);
        auto batch = std::make_unique<Batch>();
        batch->files.resize(end - begin);
        batch->planned.resize(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            ReadAhead(with, files[i], write, batch->files[i - begin], batch->planned[i - begin]);
        }
        return batch;
    };
    using Recorded = std::pair<std::unique_ptr<Batch>, bool>;
    // The batch's records, numbered on from those recorded before, handed to the journal.
    std::size_t numbered = 0;
    const auto record = [&journal, &numbered](std::unique_ptr<Batch> batch) {
        NumberRecords(*batch, numbered);
        numbered += batch->records.size();
        const bool ok = batch->records.empty() || journal.Record(batch->records);
        return Recorded{std::move(batch), ok};
    };
    // The batch being read ahead: the journal's task, one at a time, takes it (or reads the
    // first one itself, which it would only wait for) and starts the reading of the next; the
    // pass's own thread touches it only once every task has ended.
    SpareTask<std::unique_ptr<Batch>> reading;
    // Set by the journal's task: every file has been read, none is left to record.
    bool allRead = false;
    const auto readAhead = [&] { return OnSpareThread([&] { return readNext(*reader); }); };
    const auto readAndRecord = [&]() -> SpareTask<Recorded> {
        if (reader) {
            if (allRead) return ReadyTask(Recorded{std::make_unique<Batch>(), true});
            return OnSpareThread([&] {
                std::unique_ptr<Batch> batch = reading.valid() ? reading.get() : readNext(*reader);
                allRead = next >= files.size();
                if (!allRead) reading = readAhead();
                return record(std::move(batch));
            });
        }
        std::unique_ptr<Batch> batch = readNext(fileSystem);
        if (std::none_of(batch->planned.begin(), batch->planned.end(),
                         [](const std::optional<PassRecord>& planned) { return planned; })) {
            return ReadyTask(record(std::move(batch)));
        }
        return OnSpareThread(
            [&record, batch = std::move(batch)]() mutable { return record(std::move(batch)); });
    };

    fileSystem.BeginBatch();
    // The reader's batch only reads: it finds each file through its folder, opened once.
    if (reader) reader->BeginBatch();
    SpareTask<Recorded> recorded = readAndRecord();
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
        const bool spreads = PassWorkers::Spreads(*current.first);
        if (spreads && !workersAsked) {
            workers = PassWorkers::For(fileSystem, kMostWriters);
            workersAsked = true;
        }
        if (workers && spreads) {
            stopped = !workers->Write(pass, current.first->files, goOn);
        } else {
            for (const Prepared& prepared : current.first->files) {
                pass.Apply(prepared);
                if (!goOn(++pass.done())) {
                    stopped = true;
                    break;
                }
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
    // A batch read ahead that no journal's task took.
    if (reading.valid()) reading.wait();
    if (reader) (void)reader->EndBatch();
    if (ownReaders) (void)ownReaders->End();  // they only read
    pass.End(workers ? workers->End() : std::vector<BatchEnd>{});
    // The change's end is committed too, the window's thread answering meanwhile, though a stop
    // asked now comes too late to matter; a million records are then freed without keeping it.
    SpareTask<void> finished =
        OnSpareThread([&journal, &pass, ended = std::move(records)]() mutable {
            journal.Finish(pass.Outcomes(ended));
            DropOnSpareThread(std::move(ended));
        });
    const PassProgress answering = [&goOn](std::size_t done) {
        (void)goOn(done);
        return true;
    };
    (void)AnsweringWait(finished, answering, pass.done());
    finished.get();
    return pass.Take();
}

PassFile UndoFile(ChangeKind kind, std::string path, const FileIdentity& identity,
                  const FileState& before, const FileState& after) {
    PassWrite write = PassWrite::Undo(kind);
    if (kind == ChangeKind::Times) {
        write.times = TimesPutBack(before.times.times, after.times.times);
    } else {
        write.exactAttributes = before.attributes;
    }
    return {std::move(path), identity, after, write, true};
}

std::vector<PassFile> UndoFiles(const LastChange& change) {
    std::vector<PassFile> files;
    files.reserve(change.files.size());
    for (const ChangedFile& changed : change.files) {
        files.push_back(
            UndoFile(change.kind, changed.path, changed.identity, changed.before, changed.after));
    }
    return files;
}

}  // namespace tavorel
