// The history on disk, over real files and a real database in a temporary folder: a change
// read back by a history opened anew (a restart), a pass killed outright at several points,
// damaged and locked databases, the bounds, and two processes writing at once.

#include "sqlite_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "core/commands/attribute_flags.h"
#include "core/commands/spare_threads.h"
#include "core/history/history_undo.h"
#include "core/history/memory_history.h"
#include "core/history/record_codec.h"
#include "killed_pass_cases.h"
#include "system_file_system.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel {
namespace {

using testing::SystemFileSystem;
using testing::TemporaryFolder;

namespace fs = std::filesystem;

const auto kAlways = [](std::size_t) { return true; };

FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

// Times to the nanosecond as the system keeps them.
struct Exact {
    timespec access;
    timespec write;
    unsigned mode;
    friend bool operator==(const Exact& a, const Exact& b) {
        return a.access.tv_sec == b.access.tv_sec && a.access.tv_nsec == b.access.tv_nsec &&
               a.write.tv_sec == b.write.tv_sec && a.write.tv_nsec == b.write.tv_nsec &&
               a.mode == b.mode;
    }
};
Exact ExactOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return {status.st_atim, status.st_mtim, status.st_mode & 07777u};
}

// Waits for each child, which must have ended on its own, with 0.
void ExpectEachEndedWell(const std::vector<pid_t>& children) {
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

class SqliteHistoryTest : public ::testing::Test {
  protected:
    TemporaryFolder folder_;
    SystemFileSystem disk_;
    std::string database_ = folder_ / "state/historique.sqlite";
    std::vector<std::string> files_;

    void SetUp() override { fs::create_directories(folder_ / "state"); }

    void MakeFiles(std::size_t count) {
        fs::create_directories(folder_ / "d");
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path = folder_ / ("d/f" + std::to_string(i));
            testing::WriteFile(path, "x");
            // Times with nanoseconds no text could give.
            const timespec times[2] = {{1'000'000'000 + static_cast<time_t>(i), 123'456'789},
                                       {1'100'000'000, 987'654'321}};
            EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
            files_.push_back(path);
        }
    }
    std::vector<PassFile> PassFiles() const {
        std::vector<PassFile> files;
        for (const std::string& path : files_) files.push_back({path, {}, std::nullopt, {}});
        return files;
    }
    std::map<std::string, Exact> Snapshot() const {
        std::map<std::string, Exact> snapshot;
        for (const std::string& path : files_) snapshot[path] = ExactOf(path);
        return snapshot;
    }
    SqliteHistoryOptions Options(HistoryBounds bounds = {}) const {
        return {database_, bounds, 5000};
    }
    // What a child process passes over, recording it as a change of its own.
    struct ChildPass {
        ChangeHeader header;
        std::vector<PassFile> files;
        PassWrite write;
    };
    // Runs the pass that `make` gives in a child process, which is killed where the case says,
    // with SIGKILL: the next start finds what the child had recorded and written, nothing more.
    void KillPassInChild(
        const KillCase& c,
        const std::function<std::optional<ChildPass>(SqliteHistory&, FileSystem&)>& make) const {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            spare_threads::ForgetAfterFork();
            SqliteHistory history(Options());
            SystemFileSystem disk;
            const std::optional<ChildPass> pass = make(history, disk);
            if (!pass) _exit(3);
            const auto id = history.Begin(pass->header);
            if (!id) _exit(3);
            KilledJournal journal(history, *id, c.killInBatch, [] { raise(SIGKILL); });
            (void)RunPass(
                disk, pass->files, pass->write,
                [&](std::size_t done) {
                    // A batch written over threads tells its progress every few hundredths of
                    // a second rather than after each file.
                    if (c.killAfterFile != 0 && done >= c.killAfterFile) raise(SIGKILL);
                    return true;
                },
                journal);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }
    static PassWrite NewTimes() {
        TimesChange change;
        change.lastWrite = At(1'500'000'000);
        change.lastAccess = At(1'400'000'000);
        return PassWrite::Times(change);
    }
    // A change run as the window runs one; its number.
    static ChangeId RunChange(History& history, FileSystem& disk,
                              const std::vector<PassFile>& files, const PassWrite& write,
                              const PassProgress& goOn = kAlways) {
        const auto id = history.Begin({write.kind, "Dates et heures", "/d", {}});
        EXPECT_TRUE(id.has_value());
        HistoryJournal journal(history, *id);
        (void)RunPass(disk, files, write, goOn, journal);
        return *id;
    }
    static PassResult RunUndo(History& history, FileSystem& disk, ChangeId change) {
        const auto plan = PlanUndo(history, change, disk);
        EXPECT_TRUE(plan.has_value());
        if (!plan) return {};
        const auto undo = history.Begin({plan->change.header.kind, "Défaire", "/d", change});
        HistoryJournal journal(history, *undo);
        PassResult result = RunPass(disk, plan->toPutBack,
                                    PassWrite::Undo(plan->change.header.kind), kAlways, journal);
        history.MarkUndone(change, *undo);
        return result;
    }
};

TEST_F(SqliteHistoryTest, AChangeIsUndoneExactlyAfterARestart) {
    MakeFiles(3);
    const auto before = Snapshot();
    ChangeId times = 0;
    {
        SqliteHistory history(Options());
        ASSERT_TRUE(history.IsOpen());
        times = RunChange(history, disk_, PassFiles(), NewTimes());
        (void)RunChange(history, disk_, PassFiles(), PassWrite::Attributes(1));
    }
    EXPECT_EQ(testing::ModeOf(database_), 0600u);
    EXPECT_NE(Snapshot(), before);

    SqliteHistory history(Options());
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].id, times);
    EXPECT_EQ(changes[1].header.label, "Dates et heures");
    EXPECT_EQ(changes[1].files, 3u);
    EXPECT_EQ(changes[1].State(), ChangeState::Done);
    EXPECT_FALSE(changes[0].running);
    // What the history's dialog lists of a change: its first records, in their order.
    const auto first = history.FirstFiles(times, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].path, files_[0]);
    EXPECT_EQ(first[1].path, files_[1]);
    EXPECT_EQ(history.FirstFiles(times, 10).size(), 3u);
    // Ctrl+Z: the newest change that stands, the attributes; then the times, past it.
    const auto newest = NewestStanding(history);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->id, changes[0].id);
    EXPECT_TRUE(RunUndo(history, disk_, newest->id).failures.empty());
    EXPECT_TRUE(RunUndo(history, disk_, times).failures.empty());
    EXPECT_EQ(Snapshot(), before);
    // Ctrl+Z now takes back that undo, as it took back the last change before.
    EXPECT_EQ(NewestStanding(history)->header.undoes, times);
    EXPECT_EQ(history.Changes().size(), 4u);
    EXPECT_EQ(history.Changes()[3].State(), ChangeState::Undone);
}

TEST_F(SqliteHistoryTest, DownAChainOfUndosEachChangeStandsAsItsFilesDoAfterARestart) {
    MakeFiles(2);
    const auto before = Snapshot();
    ChangeId change = 0;
    {
        SqliteHistory history(Options());
        change = RunChange(history, disk_, PassFiles(), NewTimes());
        const auto written = Snapshot();
        // Ctrl+Z three times: the change, its undo, the undo of that.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(RunUndo(history, disk_, NewestStanding(history)->id).failures.empty());
            EXPECT_EQ(Snapshot(), i % 2 == 0 ? before : written) << i;
        }
    }
    SqliteHistory history(Options());
    std::vector<ChangeState> states;
    for (const ChangeSummary& summary : history.Changes()) states.push_back(summary.State());
    // Newest first: the last undo stands, the one it took back does not, and so on down.
    EXPECT_EQ(states, (std::vector<ChangeState>{ChangeState::Done, ChangeState::Undone,
                                                ChangeState::Done, ChangeState::Undone}));
    EXPECT_EQ(history.Changes().back().id, change);
    EXPECT_EQ(Snapshot(), before);
}

class KilledPass : public SqliteHistoryTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledPass, TheNextStartCountsAndTheUndoPutsBackExactlyWhatWasWritten) {
    const KillCase& c = GetParam();
    MakeFiles(c.files);
    const auto before = Snapshot();
    ASSERT_NO_FATAL_FAILURE(KillPassInChild(c, [&](SqliteHistory&, FileSystem&) {
        return std::optional<ChildPass>(
            {{ChangeKind::Times, "Dates et heures", "/d", {}}, PassFiles(), NewTimes()});
    }));

    SqliteHistory history(Options());
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 1u);
    const ChangeSummary& change = changes[0];
    const std::size_t written = WrittenFiles(change, history.Files(change.id), disk_);
    ExpectKilledChange(c, change, written);

    // A file no one wrote, touched by another program meanwhile, must stay as it is.
    const std::string untouched = files_.back();
    const timespec other[2] = {{5, 5}, {6, 6}};
    ASSERT_EQ(utimensat(AT_FDCWD, untouched.c_str(), other, AT_SYMLINK_NOFOLLOW), 0);
    const Exact otherwise = ExactOf(untouched);

    std::size_t writes = 0;
    const auto plan = PlanUndo(history, change.id, disk_);
    ASSERT_TRUE(plan.has_value());
    writes = plan->toPutBack.size();
    EXPECT_EQ(writes, written);
    (void)RunUndo(history, disk_, change.id);
    auto after = Snapshot();
    EXPECT_EQ(after[untouched], otherwise);
    after.erase(untouched);
    auto expected = before;
    expected.erase(untouched);
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledPass, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An undo as the window runs it: the change is marked taken back once the undo went over all
// the files it was to put back; one stopped before leaves it standing, partly undone.
PassResult UndoAsTheWindowDoes(History& history, FileSystem& disk, ChangeId change,
                               const PassProgress& goOn, ChangeId* undoOut = nullptr) {
    const auto plan = PlanUndo(history, change, disk);
    EXPECT_TRUE(plan.has_value());
    if (!plan) return {};
    const ChangeKind kind = plan->change.header.kind;
    // Nothing of it left to take back: taken back with no pass.
    if (plan->toPutBack.empty() && plan->leftAlone.empty()) {
        history.MarkUndone(change, plan->change.partlyUndoneBy.value_or(kNoUndoNeeded));
        return {};
    }
    const auto undo = history.Begin({kind, "Défaire «\u202FDates et heures\u202F»", "/d", change});
    EXPECT_TRUE(undo.has_value());
    HistoryJournal journal(history, *undo);
    PassResult result = RunPass(disk, plan->toPutBack, PassWrite::Undo(kind), goOn, journal);
    if (!result.journalFailed && result.done >= plan->toPutBack.size()) {
        history.MarkUndone(change, *undo);
    }
    if (undoOut != nullptr) *undoOut = *undo;
    return result;
}

ChangeState StateOf(const History& history, ChangeId id) {
    for (const ChangeSummary& change : history.Changes()) {
        if (change.id == id) return change.State();
    }
    ADD_FAILURE() << "no change " << id;
    return ChangeState::Done;
}

// Of the files, those that hold what `snapshot` says.
std::set<std::string> HoldingAsIn(const std::map<std::string, Exact>& now,
                                  const std::map<std::string, Exact>& snapshot) {
    std::set<std::string> holding;
    for (const auto& [path, exact] : now) {
        if (snapshot.at(path) == exact) holding.insert(path);
    }
    return holding;
}

// An undo cut short, after a restart: its change partly undone, Ctrl+Z's; undone again, what was
// not yet put back is, exactly, and what was is counted back and neither read as another
// program's change nor written again; then the undo cut short is itself undone exactly.
void ExpectUndoCutShortStands(History& history, FileSystem& disk, ChangeId change,
                              ChangeId cutShort, const std::map<std::string, Exact>& before,
                              const std::map<std::string, Exact>& written,
                              const std::function<std::map<std::string, Exact>()>& snapshot) {
    const std::set<std::string> putBack = HoldingAsIn(snapshot(), before);
    // Killed before it wrote any file, the undo still stands over the change: neither can tell.
    EXPECT_EQ(StateOf(history, change), ChangeState::PartlyUndone);
    ASSERT_TRUE(NewestStanding(history).has_value());
    EXPECT_EQ(NewestStanding(history)->id, change);
    const auto plan = PlanUndo(history, change, disk);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->alreadyBack, putBack.size());
    EXPECT_EQ(plan->toPutBack.size(), before.size() - putBack.size());
    EXPECT_TRUE(plan->leftAlone.empty());
    const PassResult rest = UndoAsTheWindowDoes(history, disk, change, kAlways);
    EXPECT_TRUE(rest.failures.empty());
    EXPECT_EQ(rest.change.files.size(), before.size() - putBack.size());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(StateOf(history, change), ChangeState::Undone);

    const PassResult again = UndoAsTheWindowDoes(history, disk, cutShort, kAlways);
    EXPECT_TRUE(again.failures.empty());
    EXPECT_EQ(again.change.files.size(), putBack.size());
    for (const auto& [path, exact] : snapshot()) {
        EXPECT_EQ(exact, putBack.contains(path) ? written.at(path) : before.at(path)) << path;
    }
    EXPECT_EQ(StateOf(history, cutShort), ChangeState::Undone);
    // What it put back holds what the change wrote again: undoing the change goes on there.
    EXPECT_EQ(StateOf(history, change),
              putBack.empty() ? ChangeState::Undone : ChangeState::PartlyUndone);
}

// An undo stopped (Esc, the window's close, SIGTERM) after its first file, inside its first
// batch, and in the middle of a batch written over threads.
struct StopCase {
    const char* name;
    std::size_t files;
    std::size_t stopAfter;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedUndo : public SqliteHistoryTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedUndo, LeavesItsChangePartlyUndoneAndUndoingItAgainAfterARestartPutsBackTheRest) {
    const StopCase& c = GetParam();
    MakeFiles(c.files);
    const auto before = Snapshot();
    ChangeId change = 0;
    ChangeId cutShort = 0;
    std::map<std::string, Exact> written;
    {
        SqliteHistory history(Options());
        change = RunChange(history, disk_, PassFiles(), NewTimes());
        written = Snapshot();
        const PassResult stopped = UndoAsTheWindowDoes(
            history, disk_, change, [&](std::size_t done) { return done < c.stopAfter; },
            &cutShort);
        EXPECT_GE(stopped.done, c.stopAfter);
        EXPECT_LT(stopped.done, c.files);
        // The files put back are the first ones, and exactly as they were.
        const std::set<std::string> putBack = HoldingAsIn(Snapshot(), before);
        EXPECT_EQ(putBack.size(), stopped.done);
        EXPECT_EQ(HoldingAsIn(Snapshot(), written).size(), c.files - stopped.done);
    }
    SqliteHistory history(Options());
    EXPECT_EQ(StateOf(history, cutShort), ChangeState::Done);
    ExpectUndoCutShortStands(history, disk_, change, cutShort, before, written,
                             [this] { return Snapshot(); });
}

INSTANTIATE_TEST_SUITE_P(Points, StoppedUndo,
                         ::testing::Values(StopCase{"after_the_first_file", 100, 1},
                                           StopCase{"inside_the_first_batch", 100, 40},
                                           StopCase{"in_a_batch_written_over_threads", 3100, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

// An undo killed outright at the points a pass is: the next start counts what it put back, its
// change is partly undone, and each is undone exactly, as after a stop.
class KilledUndo : public SqliteHistoryTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledUndo, TheNextStartCountsWhatItPutBackAndUndoingTheChangeAgainPutsBackTheRest) {
    const KillCase& c = GetParam();
    MakeFiles(c.files);
    const auto before = Snapshot();
    // The change made by a process of its own: this one starts no thread before its fork, whose
    // child would wait for the threads it does not have.
    const pid_t maker = fork();
    ASSERT_GE(maker, 0);
    if (maker == 0) {
        spare_threads::ForgetAfterFork();
        SqliteHistory history(Options());
        SystemFileSystem disk;
        (void)RunChange(history, disk, PassFiles(), NewTimes());
        _exit(0);
    }
    int made = 0;
    ASSERT_EQ(waitpid(maker, &made, 0), maker);
    ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0);
    const ChangeId change = 1;
    const auto written = Snapshot();
    ASSERT_NE(written, before);
    ASSERT_NO_FATAL_FAILURE(KillPassInChild(c, [&](SqliteHistory& history, FileSystem& disk) {
        std::optional<UndoPlan> plan = PlanUndo(history, change, disk);
        if (!plan) return std::optional<ChildPass>();
        return std::optional<ChildPass>({{ChangeKind::Times, "Défaire", "/d", change},
                                         std::move(plan->toPutBack),
                                         PassWrite::Undo(ChangeKind::Times)});
    }));

    SqliteHistory history(Options());
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 2u);
    const ChangeSummary& undo = changes[0];
    EXPECT_EQ(undo.header.undoes, change);
    const std::size_t counted = WrittenFiles(undo, history.Files(undo.id), disk_);
    ExpectKilledChange(c, undo, counted);
    // What the next start counts is what is back.
    EXPECT_EQ(HoldingAsIn(Snapshot(), before).size(), counted);
    ExpectUndoCutShortStands(history, disk_, change, undo.id, before, written,
                             [this] { return Snapshot(); });
}

INSTANTIATE_TEST_SUITE_P(Points, KilledUndo, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The undo of a change could not be kept (the history read-only, the undo kept in memory until
// the program ended): after a restart the change is offered again, and its undo finds every file
// back, blames no other program, writes nothing and takes the change back.
TEST_F(SqliteHistoryTest, AChangeUndoneOutsideTheHistoryIsFoundBackAfterARestart) {
    MakeFiles(3);
    const auto before = Snapshot();
    ChangeId change = 0;
    {
        SqliteHistory history(Options());
        change = RunChange(history, disk_, PassFiles(), NewTimes());
        MemoryHistory inMemory;
        const auto plan = PlanUndo(history, change, disk_);
        ASSERT_TRUE(plan.has_value());
        const ChangeId lost = *inMemory.Begin({ChangeKind::Times, "Défaire", "/d", change});
        HistoryJournal journal(inMemory, lost);
        ASSERT_TRUE(
            RunPass(disk_, plan->toPutBack, PassWrite::Undo(ChangeKind::Times), kAlways, journal)
                .failures.empty());
    }
    ASSERT_EQ(Snapshot(), before);
    SqliteHistory history(Options());
    ASSERT_EQ(NewestStanding(history)->id, change);
    const PassResult result = UndoAsTheWindowDoes(history, disk_, change, kAlways);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(result.change.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(StateOf(history, change), ChangeState::Undone);
    EXPECT_FALSE(NewestStanding(history).has_value());
}

// The system's file system lending instances of its own for other threads, as the program's
// does, each write checked against the records that the journal kept and, where asked, a
// little slow: a stop then comes in the middle of a batch that the threads write.
struct DiskWatch {
    std::mutex mutex;
    std::set<std::string> recorded;
    std::vector<std::string> writtenUnrecorded;
    std::size_t instancesLent = 0;
    std::chrono::microseconds pause{0};
};

class WatchedDisk : public SystemFileSystem {
  public:
    explicit WatchedDisk(std::shared_ptr<DiskWatch> watch) : watch_(std::move(watch)) {}
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override {
        Check(path);
        return SystemFileSystem::WriteTimes(path, change);
    }
    FileFailure WriteAttributes(const std::string& path, std::uint32_t value) override {
        Check(path);
        return SystemFileSystem::WriteAttributes(path, value);
    }
    FileFailure RestoreAttributes(const std::string& path,
                                  const AttributesReading& before) override {
        Check(path);
        return SystemFileSystem::RestoreAttributes(path, before);
    }
    std::unique_ptr<FileSystem> Another() const override {
        {
            const std::lock_guard lock(watch_->mutex);
            ++watch_->instancesLent;
        }
        return std::make_unique<WatchedDisk>(watch_);
    }

  private:
    void Check(const std::string& path) {
        {
            const std::lock_guard lock(watch_->mutex);
            if (!watch_->recorded.contains(path)) watch_->writtenUnrecorded.push_back(path);
        }
        if (watch_->pause.count() > 0) std::this_thread::sleep_for(watch_->pause);
    }
    std::shared_ptr<DiskWatch> watch_;
};

// The history's journal, noting for the disk's check each record once it is kept.
class NotingJournal : public PassJournal {
  public:
    NotingJournal(History& history, ChangeId id, std::shared_ptr<DiskWatch> watch)
        : inner_(history, id), watch_(std::move(watch)) {}
    bool Record(const std::vector<PassRecord>& batch) override {
        if (!inner_.Record(batch)) return false;
        const std::lock_guard lock(watch_->mutex);
        for (const PassRecord& record : batch) watch_->recorded.insert(record.path);
        return true;
    }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        inner_.Finish(updates);
    }

  private:
    HistoryJournal inner_;
    std::shared_ptr<DiskWatch> watch_;
};

class ThreadedPassTest : public SqliteHistoryTest {
  protected:
    std::shared_ptr<DiskWatch> watch_ = std::make_shared<DiskWatch>();
    WatchedDisk disk_{watch_};

    ChangeId Run(History& history, const PassWrite& write, const PassProgress& goOn,
                 PassResult& result) {
        const auto id = history.Begin({write.kind, "Dates et heures", "/d", {}});
        EXPECT_TRUE(id.has_value());
        NotingJournal journal(history, *id, watch_);
        result = RunPass(disk_, PassFiles(), write, goOn, journal);
        return *id;
    }
};

TEST_F(ThreadedPassTest, ALargePassOverThreadsRecordsEveryFileFirstInTheirOrderAndIsUndoneExactly) {
    MakeFiles(3000);
    const auto before = Snapshot();
    SqliteHistory history(Options());
    PassResult result;
    const ChangeId id = Run(history, NewTimes(), kAlways, result);
    EXPECT_GT(watch_->instancesLent, 1u);
    EXPECT_TRUE(watch_->writtenUnrecorded.empty());
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.done, files_.size());
    ASSERT_EQ(result.change.files.size(), files_.size());
    const std::vector<PassRecord> records = history.Files(id);
    ASSERT_EQ(records.size(), files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        EXPECT_EQ(result.change.files[i].path, files_[i]);
        EXPECT_EQ(records[i].path, files_[i]);
        EXPECT_EQ(ExactOf(files_[i]).write.tv_sec, 1'500'000'000) << files_[i];
    }
    EXPECT_EQ(result.lastBefore->times.times.lastWrite,
              records.back().before.times.times.lastWrite);
    EXPECT_TRUE(RunUndo(history, disk_, id).failures.empty());
    EXPECT_EQ(Snapshot(), before);
}

// Stopped in the middle of a batch that the threads write: the files written are exactly the
// first ones of the list, as many as the pass says it reached, the progress only went forward,
// and the undo puts back exactly those.
TEST_F(ThreadedPassTest, AStopInsideABatchWrittenOverThreadsLeavesExactlyTheFirstFilesWritten) {
    MakeFiles(3000);
    const auto before = Snapshot();
    watch_->pause = std::chrono::microseconds(400);
    SqliteHistory history(Options());
    std::vector<std::size_t> told;
    const auto goOn = [&](std::size_t done) {
        told.push_back(done);
        return done <= 1024;
    };
    PassResult result;
    const ChangeId id = Run(history, NewTimes(), goOn, result);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(result.done, 1024u);
    EXPECT_LT(result.done, files_.size());
    EXPECT_TRUE(watch_->writtenUnrecorded.empty());
    EXPECT_EQ(result.change.files.size(), result.done);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const bool written = i < result.done;
        EXPECT_EQ(ExactOf(files_[i]) != before.at(files_[i]), written) << files_[i];
    }
    EXPECT_EQ(WrittenFiles(history.Changes()[0], history.Files(id), disk_), result.done);
    watch_->pause = std::chrono::microseconds(0);
    const PassResult undo = RunUndo(history, disk_, id);
    EXPECT_TRUE(undo.failures.empty());
    EXPECT_EQ(undo.change.files.size(), result.done);
    EXPECT_EQ(Snapshot(), before);
}

// A pass of a single batch is read and written over the same threads: stopped while they
// write, it too leaves exactly the first files written, each recorded first, and is undone
// exactly.
TEST_F(ThreadedPassTest, APassOfOneBatchStoppedOverThreadsLeavesExactlyTheFirstFilesWritten) {
    MakeFiles(1000);
    const auto before = Snapshot();
    watch_->pause = std::chrono::microseconds(400);
    SqliteHistory history(Options());
    const auto goOn = [](std::size_t done) { return done <= 300; };
    PassResult result;
    const ChangeId id = Run(history, NewTimes(), goOn, result);
    EXPECT_GT(watch_->instancesLent, 1u);
    EXPECT_GT(result.done, 300u);
    EXPECT_LT(result.done, files_.size());
    EXPECT_TRUE(watch_->writtenUnrecorded.empty());
    ASSERT_EQ(result.change.files.size(), result.done);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const bool written = i < result.done;
        EXPECT_EQ(ExactOf(files_[i]) != before.at(files_[i]), written) << files_[i];
        if (written) {
            EXPECT_EQ(result.change.files[i].path, files_[i]);
        }
    }
    watch_->pause = std::chrono::microseconds(0);
    EXPECT_TRUE(RunUndo(history, disk_, id).failures.empty());
    EXPECT_EQ(Snapshot(), before);
}

// A file with two names (a hard link) in a batch large enough for the threads: its second name,
// which finds what the pass wrote under the first, is not taken for another program's change,
// and the undo puts the file back exactly.
TEST_F(ThreadedPassTest, AFileWithTwoNamesInALargeBatchIsWrittenOnceAndUndoneExactly) {
    MakeFiles(600);
    const std::string second = folder_ / "d/second-name";
    ASSERT_EQ(link(files_[3].c_str(), second.c_str()), 0);
    files_.push_back(second);
    const auto before = Snapshot();
    SqliteHistory history(Options());
    for (const PassWrite& write : {NewTimes(), PassWrite::Attributes(kReadOnlyAttribute)}) {
        PassResult result;
        const ChangeId id = Run(history, write, kAlways, result);
        EXPECT_TRUE(result.failures.empty());
        EXPECT_TRUE(watch_->writtenUnrecorded.empty());
        EXPECT_TRUE(RunUndo(history, disk_, id).failures.empty());
        EXPECT_EQ(Snapshot(), before);
    }
}

// Read-only over threads (no file's hidden choice changes); hiding, which edits the list the
// files share, on the pass's own thread, the names listed in the order of the files.
TEST_F(ThreadedPassTest, AttributePassesOverManyFilesAreUndoneExactlyAndListHiddenNamesInOrder) {
    MakeFiles(600);
    const auto before = Snapshot();
    SqliteHistory history(Options());
    PassResult readOnly;
    const ChangeId first =
        Run(history, PassWrite::Attributes(kReadOnlyAttribute), kAlways, readOnly);
    EXPECT_GT(watch_->instancesLent, 1u);
    EXPECT_TRUE(readOnly.failures.empty());
    for (const std::string& path : files_) EXPECT_EQ(ExactOf(path).mode & 0222u, 0u) << path;
    // Each record said ahead what the mode would become: none was written again at the end.
    for (const PassRecord& record : history.Files(first)) {
        EXPECT_EQ(record.outcome, PassOutcome::Planned) << record.path;
        EXPECT_EQ(record.after.attributes.permissions, ExactOf(record.path).mode) << record.path;
    }
    PassResult hidden;
    const ChangeId second =
        Run(history, PassWrite::Attributes(kReadOnlyAttribute | kHiddenAttribute), kAlways, hidden);
    EXPECT_TRUE(hidden.failures.empty());
    EXPECT_TRUE(watch_->writtenUnrecorded.empty());
    std::string listed;
    for (std::size_t i = 0; i < files_.size(); ++i) listed += "f" + std::to_string(i) + "\n";
    EXPECT_EQ(testing::ReadFile(folder_ / "d/.hidden"), listed);
    EXPECT_TRUE(RunUndo(history, disk_, second).failures.empty());
    EXPECT_TRUE(RunUndo(history, disk_, first).failures.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(testing::ReadFile(folder_ / "d/.hidden"), "");
}

// The user's own folder for it, made private; the environment put back afterwards.
TEST_F(SqliteHistoryTest, TheUsersHistoryIsInTheirStateFolder) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"XDG_STATE_HOME", {}}, {"HOME", {}}};
    for (Saved& variable : saved) {
        if (const char* value = std::getenv(variable.name)) variable.value = value;
    }
    setenv("HOME", (folder_ / "home").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder_ / "xdg").c_str(), 1);
    EXPECT_EQ(UserHistoryPath(), folder_ / "xdg/tavorel/historique.sqlite");
    EXPECT_EQ(testing::ModeOf(folder_ / "xdg/tavorel"), 0700u);
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    EXPECT_EQ(UserHistoryPath(), folder_ / "home/.local/state/tavorel/historique.sqlite");
    EXPECT_EQ(testing::ModeOf(folder_ / "home/.local/state/tavorel"), 0700u);
    // Whatever stands where the folder would be is the user's: its mode stays as it is.
    const std::string other = folder_ / "other";
    fs::create_directories(other);
    testing::WriteFile(other + "/tavorel", "notes");
    ASSERT_EQ(chmod((other + "/tavorel").c_str(), 0644), 0);
    fs::create_directories(folder_ / "linked");
    ASSERT_EQ(chmod((folder_ / "linked").c_str(), 0755), 0);
    fs::create_directories(folder_ / "via");
    fs::create_symlink(folder_ / "linked", folder_ / "via/tavorel");
    for (const std::string& state : {other, std::string(folder_ / "via")}) {
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        (void)UserHistoryPath();
    }
    EXPECT_EQ(testing::ModeOf(other + "/tavorel"), 0644u);
    EXPECT_EQ(testing::ModeOf(folder_ / "linked"), 0755u);
    for (const Saved& variable : saved) {
        if (variable.value) {
            setenv(variable.name, variable.value->c_str(), 1);
        } else {
            unsetenv(variable.name);
        }
    }
}

// The database's own statements, for a test that reads or changes it behind the history.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
}
std::int64_t Number(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    const std::int64_t value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

bool SameRecords(const std::vector<PassRecord>& a, const std::vector<PassRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].outcome != b[i].outcome ||
            !(a[i].before.identity == b[i].before.identity) ||
            StateDiffers(a[i].before, b[i].before) || StateDiffers(a[i].after, b[i].after)) {
            return false;
        }
    }
    return true;
}

class RowPerFileTest : public SqliteHistoryTest {
  protected:
    std::map<ChangeId, std::vector<PassRecord>> records_;
    ChangeId done_ = 0;
    ChangeId interrupted_ = 0;
    std::map<std::string, Exact> before_;

    // A change made and one cut short after two of its four files, in the history as the
    // program kept it with a row a file record: its tables, its keys, its records' bytes.
    void SetUp() override {
        SqliteHistoryTest::SetUp();
        MakeFiles(4);
        before_ = Snapshot();
        {
            SqliteHistory history(Options());
            done_ = RunChange(history, disk_, PassFiles(), NewTimes());
            interrupted_ = *history.Begin({ChangeKind::Attributes, "Attributs", "/d", {}});
            std::vector<PassRecord> records;
            for (const std::string& path : files_) {
                const FileState before = disk_.ReadState(path);
                PassRecord record{path, before, PassWrite::Attributes(1), before};
                record.after.attributes = disk_.AttributesWritten(path, before, 1);
                records.push_back(record);
            }
            ASSERT_TRUE(history.Record(interrupted_, records));
            for (std::size_t i = 0; i < 2; ++i) {
                ASSERT_EQ(disk_.WriteAttributes(files_[i], 1), FileFailure::None);
            }
            for (const ChangeId id : {done_, interrupted_}) records_[id] = history.Files(id);
        }
        ASSERT_EQ(records_[done_].size(), 4u);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
        Exec(db,
             "BEGIN; DROP TABLE batches; "
             "CREATE TABLE files(id INTEGER PRIMARY KEY, path BLOB NOT NULL, record BLOB NOT NULL);"
             "PRAGMA user_version = 2");
        // Its process is gone.
        Exec(db, "UPDATE changes SET owner = '' WHERE id = " + std::to_string(interrupted_));
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO files VALUES (?, ?, ?)", -1, &insert, nullptr),
            SQLITE_OK);
        for (const auto& [change, records] : records_) {
            for (std::size_t number = 0; number < records.size(); ++number) {
                const std::string bytes = EncodeRecord(records[number]);
                const std::string& path = records[number].path;
                sqlite3_bind_int64(insert, 1, (change << 32) | static_cast<std::int64_t>(number));
                sqlite3_bind_blob(insert, 2, path.data(), static_cast<int>(path.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_STATIC);
                EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }

    // What the history shows, counts and undoes of the two changes.
    void ExpectTheChangesMadeBefore(const History& history) {
        const auto changes = history.Changes();
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].id, interrupted_);
        EXPECT_EQ(changes[0].State(), ChangeState::Interrupted);
        EXPECT_FALSE(changes[0].running);
        EXPECT_EQ(changes[1].State(), ChangeState::Done);
        EXPECT_EQ(changes[1].files, 4u);
        for (const ChangeId id : {done_, interrupted_}) {
            EXPECT_TRUE(SameRecords(history.Files(id), records_[id])) << id;
            EXPECT_TRUE(SameRecords(history.FirstFiles(id, 3),
                                    {records_[id].begin(), records_[id].begin() + 3}))
                << id;
        }
        EXPECT_EQ(WrittenFiles(changes[0], history.Files(interrupted_), disk_), 2u);
    }

    [[nodiscard]] std::int64_t Version() const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
        const std::int64_t version = Number(db, "PRAGMA user_version");
        EXPECT_EQ(Number(db, "SELECT count(*) FROM sqlite_master WHERE name = 'files'"),
                  version == 2 ? 1 : 0);
        sqlite3_close(db);
        return version;
    }
};

TEST_F(RowPerFileTest, ItsChangesAreShownCountedAndUndoneOnceBroughtToBatches) {
    ASSERT_EQ(Version(), 2);
    SqliteHistory history(Options());
    ExpectTheChangesMadeBefore(history);
    EXPECT_EQ(Version(), 3);
    // The room of the rows dropped is given back to the disk.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(Number(db, "PRAGMA freelist_count"), 0);
        sqlite3_close(db);
    }
    EXPECT_TRUE(RunUndo(history, disk_, interrupted_).failures.empty());
    EXPECT_TRUE(RunUndo(history, disk_, done_).failures.empty());
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_EQ(history.Changes().size(), 4u);
}

// Two windows started at once after an update: one brings the history to batches, the other
// finds it done; both read the changes made before and make their own.
TEST_F(RowPerFileTest, TwoProcessesOpeningItAtOnceBringItToBatchesOnce) {
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            spare_threads::ForgetAfterFork();
            SqliteHistory history(Options());
            const bool read = history.Changes().size() >= 2 &&
                              SameRecords(history.Files(done_), records_[done_]) &&
                              SameRecords(history.Files(interrupted_), records_[interrupted_]) &&
                              history.OpeningNotice().empty();
            const auto id = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
            if (!read || !id || !history.Record(*id, {records_[done_].front()})) _exit(1);
            history.Finish(*id, {});
            _exit(0);
        }
        children.push_back(child);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectEachEndedWell(children));
    EXPECT_EQ(Version(), 3);
    SqliteHistory history(Options());
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(changes[i].State(), ChangeState::Done);
        EXPECT_EQ(history.Files(changes[i].id).size(), 1u);
    }
    EXPECT_TRUE(SameRecords(history.Files(done_), records_[done_]));
    EXPECT_TRUE(SameRecords(history.Files(interrupted_), records_[interrupted_]));
}

// Another process holds the database: it is read as it stands, and brought to batches by the
// first change that can write it.
TEST_F(RowPerFileTest, ItIsReadAsItStandsWhileItCannotBeWritten) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN IMMEDIATE");
    SqliteHistory history({database_, {}, 100});
    EXPECT_TRUE(history.OpeningNotice().empty());
    ExpectTheChangesMadeBefore(history);
    EXPECT_FALSE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    Exec(other, "COMMIT");
    sqlite3_close(other);
    EXPECT_EQ(Version(), 2);

    const auto id = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
    ASSERT_TRUE(id.has_value());
    history.Forget(*id);
    EXPECT_EQ(Version(), 3);
    ExpectTheChangesMadeBefore(history);
}

// Records kept in batches of several rows, some of them corrected at the change's end: each
// is read back as the end said, in its order, and a batch whose bytes were damaged is not acted
// on while the others still are.
TEST_F(SqliteHistoryTest, AChangesEndCorrectsItsRecordsInWhicheverBatchTheyAre) {
    SqliteHistory history(Options());
    const auto id = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
    ASSERT_TRUE(id.has_value());
    std::vector<PassRecord> records(20'000);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].path = "/d/f" + std::to_string(i);
        records[i].write = NewTimes();
        records[i].before.identity = {1, 100 + i};
        records[i].after.identity = records[i].before.identity;
    }
    // One call of many rows, then one of a few records.
    ASSERT_TRUE(history.Record(*id, {records.begin(), records.begin() + 19'995}));
    ASSERT_TRUE(history.Record(*id, {records.begin() + 19'995, records.end()}));
    std::vector<std::pair<std::size_t, PassRecord>> updates;
    for (const std::size_t number : {std::size_t{0}, std::size_t{8191}, std::size_t{8192},
                                     std::size_t{19'995}, std::size_t{19'999}}) {
        PassRecord& record = records[number];
        if (number % 2 == 0) {
            record.outcome = PassOutcome::NotWritten;
        } else {
            record.outcome = PassOutcome::Written;
            record.after.times.times.lastWrite = At(1'600'000'000);
        }
        updates.emplace_back(number, record);
    }
    history.Finish(*id, updates);

    SqliteHistory again(Options());
    EXPECT_EQ(again.Changes().front().State(), ChangeState::Done);
    EXPECT_EQ(again.Changes().front().files, records.size());
    EXPECT_TRUE(SameRecords(again.Files(*id), records));
    for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{8193}}) {
        EXPECT_TRUE(SameRecords(again.FirstFiles(*id, most),
                                {records.begin(), records.begin() + static_cast<long>(most)}))
            << most;
    }

    // One byte of the second row changed behind the history.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
        Exec(db,
             "UPDATE batches SET records = substr(records, 1, 99) || "
             "CASE WHEN substr(records, 100, 1) = X'00' THEN X'01' ELSE X'00' END || "
             "substr(records, 101) WHERE id = (SELECT id FROM batches ORDER BY id LIMIT 1, 1)");
        sqlite3_close(db);
    }
    const std::vector<PassRecord> read = SqliteHistory(Options()).Files(*id);
    std::vector<PassRecord> kept(records.begin(), records.begin() + 8192);
    kept.insert(kept.end(), records.begin() + 2 * 8192, records.end());
    EXPECT_TRUE(SameRecords(read, kept));
}

TEST_F(SqliteHistoryTest, ADamagedDatabaseIsMovedAsideAndANewOneStarted) {
    struct Damage {
        const char* name;
        void (*harm)(const std::string& path);
    };
    const Damage damages[] = {
        {"truncated",
         [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 3); }},
        {"header_overwritten",
         [](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY);
             const std::string garbage(100, 'Z');
             EXPECT_EQ(pwrite(fd, garbage.data(), garbage.size(), 0), 100);
             close(fd);
         }},
        {"not_a_database", [](const std::string& path) { testing::WriteFile(path, "bonjour\n"); }},
    };
    MakeFiles(300);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        for (const auto& entry : fs::directory_iterator(folder_ / "state")) fs::remove(entry);
        {
            SqliteHistory history(Options());
            for (int i = 0; i < 3; ++i) (void)RunChange(history, disk_, PassFiles(), NewTimes());
            ASSERT_TRUE(sqlite3_threadsafe());
        }
        // Written through to the database itself, so that the damage is to what it holds.
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        damage.harm(database_);
        SqliteHistory history(Options());
        EXPECT_TRUE(history.IsOpen());
        EXPECT_NE(history.OpeningNotice().find("endommagé"), std::string::npos);
        EXPECT_TRUE(history.Changes().empty());
        bool aside = false;
        for (const auto& entry : fs::directory_iterator(folder_ / "state")) {
            aside = aside ||
                    entry.path().filename().string().starts_with("historique.sqlite.endommage-");
        }
        EXPECT_TRUE(aside);
        EXPECT_TRUE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    }
}

// A link in the database's place, to a file of the user's that is no history: that file is
// neither changed nor given the history's mode; the link is moved aside as a damaged history.
TEST_F(SqliteHistoryTest, ALinkInTheDatabasesPlaceLeavesTheFileItLeadsToAsItIs) {
    const std::string document = folder_ / "document.txt";
    testing::WriteFile(document, "mes notes\n");
    ASSERT_EQ(chmod(document.c_str(), 0644), 0);
    fs::create_symlink(document, database_);
    SqliteHistory history(Options());
    EXPECT_TRUE(history.IsOpen());
    EXPECT_NE(history.OpeningNotice().find("endommagé"), std::string::npos);
    EXPECT_EQ(testing::ModeOf(document), 0644u);
    EXPECT_EQ(testing::ReadFile(document), "mes notes\n");
    EXPECT_EQ(testing::ModeOf(database_), 0600u);
}

// Damage that the opening does not read, inside a change's records: the undo puts back what
// can be read and counts what cannot, rather than taking the change for all of its files.
TEST_F(SqliteHistoryTest, RecordsThatCannotBeReadBackAreCountedByTheUndo) {
    MakeFiles(20'000);
    ChangeId change = 0;
    {
        SqliteHistory history(Options());
        change = RunChange(history, disk_, PassFiles(), NewTimes());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::uintmax_t size = fs::file_size(database_);
    const std::uintmax_t page = 16384;
    ASSERT_GE(size / page, 4u);
    const std::string garbage(page, 'Z');
    const int fd = open(database_.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(
        pwrite(fd, garbage.data(), garbage.size(), static_cast<off_t>(size / page / 2 * page)),
        static_cast<ssize_t>(page));
    close(fd);

    SqliteHistory history(Options());
    ASSERT_TRUE(history.OpeningNotice().empty());
    const auto plan = PlanUndo(history, change, disk_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_GT(plan->unreadable, 0u);
    EXPECT_EQ(plan->toPutBack.size() + plan->unreadable, files_.size());
}

TEST_F(SqliteHistoryTest, ALockedDatabaseIsWaitedForThenRefusedButNeverMovedAside) {
    { SqliteHistory made(Options()); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SqliteHistory history({database_, {}, 100});
    EXPECT_TRUE(history.OpeningNotice().empty());
    EXPECT_FALSE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    EXPECT_TRUE(testing::Exists(database_));
}

TEST_F(SqliteHistoryTest, AHistoryThatCannotBeWrittenBeginsNoChange) {
    // A file where the folder should be: nothing can be made there, root or not.
    testing::WriteFile(folder_ / "plain", "");
    SqliteHistory history({folder_ / "plain/historique.sqlite", {}, 100});
    EXPECT_FALSE(history.IsOpen());
    EXPECT_FALSE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    EXPECT_TRUE(history.Changes().empty());
}

// A home that became read-only (a disk that the kernel remounted so after an error, a live
// session): its changes are still read, so that Ctrl+Z and the dialog find them, and none
// begins there.
TEST_F(SqliteHistoryTest, AHistoryOnADiskMountedReadOnlyIsStillRead) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
    // A folder whose name a URI would take otherwise.
    const std::string state = folder_ / "état 100% ?#";
    fs::create_directories(state);
    ASSERT_EQ(mount("tmpfs", state.c_str(), "tmpfs", 0, "size=4m"), 0);
    const struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{state};
    MakeFiles(2);
    const auto before = Snapshot();
    ChangeId made = 0;
    {
        SqliteHistory history({state + "/historique.sqlite"});
        made = RunChange(history, disk_, PassFiles(), NewTimes());
    }
    ASSERT_EQ(mount(nullptr, state.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    SqliteHistory history({state + "/historique.sqlite"});
    const std::vector<ChangeSummary> changes = history.Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id, made);
    EXPECT_EQ(history.Files(made).size(), 2u);
    EXPECT_FALSE(history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
    // Undone in memory, as the window does once the user chose to go on without the history.
    const auto plan = PlanUndo(history, made, disk_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->toPutBack.size(), 2u);
    MemoryHistory memory;
    const auto undo = memory.Begin({plan->change.header.kind, "Défaire", "/d", made});
    HistoryJournal journal(memory, *undo);
    (void)RunPass(disk_, plan->toPutBack, PassWrite::Undo(plan->change.header.kind), kAlways,
                  journal);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SqliteHistoryTest, TheOldestWholeChangesAreDroppedPastTheBounds) {
    MakeFiles(4);
    struct Bound {
        const char* name;
        HistoryBounds bounds;
        std::size_t kept;
    };
    const Bound cases[] = {
        {"changes", {3, 1000, std::uint64_t{1} << 30}, 3},
        {"files", {1000, 10, std::uint64_t{1} << 30}, 2},
        {"bytes", {1000, 1000, 0}, 1},
    };
    for (const Bound& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_ / "state")) fs::remove(entry);
        SqliteHistory history(Options(c.bounds));
        std::vector<ChangeId> ids;
        for (int i = 0; i < 6; ++i) {
            ids.push_back(
                RunChange(history, disk_, PassFiles(), PassWrite::Attributes(i % 2 == 0 ? 1 : 0)));
        }
        const auto changes = history.Changes();
        ASSERT_EQ(changes.size(), c.kept);
        EXPECT_EQ(changes.front().id, ids.back());
        for (const ChangeSummary& change : changes) {
            EXPECT_EQ(history.Files(change.id).size(), 4u);
        }
    }
}

TEST_F(SqliteHistoryTest, TwoProcessesWriteAtOnce) {
    MakeFiles(2);
    constexpr int kChanges = 15;
    constexpr std::size_t kRecords = 300;
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            spare_threads::ForgetAfterFork();
            SqliteHistory history(Options());
            for (int i = 0; i < kChanges; ++i) {
                const auto id = history.Begin(
                    {ChangeKind::Times, "Dates et heures", "/p" + std::to_string(process), {}});
                if (!id) _exit(10);
                PassRecord record;
                record.path = "/p" + std::to_string(process);
                record.write = NewTimes();
                for (std::size_t batch = 0; batch < 3; ++batch) {
                    if (!history.Record(*id, std::vector<PassRecord>(kRecords / 3, record))) {
                        _exit(11);
                    }
                }
                history.Finish(*id, {});
            }
            _exit(0);
        }
        children.push_back(child);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectEachEndedWell(children));
    SqliteHistory history(Options());
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 2u * kChanges);
    for (const ChangeSummary& change : changes) {
        EXPECT_EQ(change.State(), ChangeState::Done);
        EXPECT_EQ(change.files, kRecords);
        const auto records = history.Files(change.id);
        ASSERT_EQ(records.size(), kRecords);
        for (const PassRecord& record : records) EXPECT_EQ(record.path, change.header.folder);
    }
}

}  // namespace
}  // namespace tavorel
