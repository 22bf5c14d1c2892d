// What the history of changes costs a pass: the date and time pass over a folder's files, as
// the window runs it, with each batch recorded in the history on disk (WAL, synchronous = FULL)
// before its files are written, against the same pass recording nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench_folders.h"
#include "child_process.h"
#include "core/commands/folder_pass.h"
#include "core/text/join_path.h"
#include "posix_file_system.h"
#include "sqlite_history.h"
#include "temporary_folder.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

std::vector<PassFile> Listed(const FileSystem& disk, const std::string& folder) {
    std::vector<PassFile> files;
    const auto contents = disk.ListFolder(folder);
    if (!contents) return files;
    for (const ListedFile& file : contents->files) {
        files.push_back({JoinPath(folder, file.name), file.identity, std::nullopt, std::nullopt});
    }
    return files;
}

// The same pass, its batches handed to a journal that keeps nothing: what the pass costs
// without the history, its reading ahead and its threads as they are with it.
class NoJournal : public PassJournal {
  public:
    [[nodiscard]] bool Record(const std::vector<PassRecord>&) override { return true; }
    void Finish(const std::vector<std::pair<std::size_t, PassRecord>>&) override {}
};

// Each run writes other times than the one before, so that every file is really written, and
// none that another benchmark leaves the folder's files with (the window's pass writes
// 25 December 2007, 14:30 local time).
PassWrite TimesOfRun(int run) {
    TimesChange change;
    const FILETIME time = *FileTimeFromUnixSeconds(1'100'000'007 + (run % 2) * 3600);
    change.lastWrite = time;
    change.lastAccess = time;
    return PassWrite::Times(change);
}

void HistoryPass(benchmark::State& state, bool recorded) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    PosixFileSystem disk;
    const std::vector<PassFile> files = Listed(disk, folder);
    if (files.size() != static_cast<std::size_t>(count)) {
        return state.SkipWithError("the folder could not be listed");
    }
    testing::TemporaryFolder stateFolder;
    SqliteHistory history(SqliteHistoryOptions{stateFolder / "historique.sqlite"});
    if (recorded && !history.IsOpen()) return state.SkipWithError("no history");
    static int run = 0;
    const auto always = [](std::size_t) { return true; };
    for (auto _ : state) {
        const PassWrite write = TimesOfRun(++run);
        const long long start = MonotonicNs();
        PassResult result;
        if (recorded) {
            const auto change = history.Begin({ChangeKind::Times, "Dates et heures", folder, {}});
            if (!change) return state.SkipWithError("the change could not begin");
            HistoryJournal journal(history, *change);
            result = RunPass(disk, files, write, always, journal);
        } else {
            NoJournal nothing;
            result = RunPass(disk, files, write, always, nothing);
        }
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (result.change.files.size() != files.size() || result.journalFailed) {
            return state.SkipWithError("the pass did not write every file");
        }
    }
}

void HistoryPassRecorded(benchmark::State& state) { HistoryPass(state, true); }
void HistoryPassUnrecorded(benchmark::State& state) { HistoryPass(state, false); }

// Records as a pass over a folder's files makes them: one folder, consecutive inodes, times a
// little apart, one write.
std::vector<PassRecord> FolderRecords(std::size_t count) {
    std::vector<PassRecord> records(count);
    const FILETIME created = *FileTimeFromUnixSeconds(1'600'000'000);
    const PassWrite write = TimesOfRun(0);
    for (std::size_t i = 0; i < count; ++i) {
        PassRecord& record = records[i];
        record.path =
            JoinPath("/home/user/Photos/2024", "IMG_" + std::to_string(100000 + i) + ".jpg");
        record.before.identity = {2049, 7'000'000 + i};
        FileTimes& times = record.before.times.times;
        times = {created, FileTimeFromTicks(Ticks(created) + i * 13'000'000),
                 FileTimeFromTicks(Ticks(created) + i * 17'000'000)};
        record.before.attributes.permissions = 0644;
        record.after = record.before;
        record.write = write;
        record.after.times.times.lastWrite = *write.times.lastWrite;
        record.after.times.times.lastAccess = *write.times.lastAccess;
    }
    return records;
}

// What the history's storage costs a change of 1,000 files on its own: its start, its one
// batch committed to the disk for good, its end, in a history that holds a hundred changes.
void HistoryChangeStorage(benchmark::State& state) {
    testing::TemporaryFolder stateFolder;
    SqliteHistory history(SqliteHistoryOptions{stateFolder / "historique.sqlite"});
    const std::vector<PassRecord> records = FolderRecords(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < 100; ++i) {
        const auto change = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
        if (!change || !history.Record(*change, records)) return state.SkipWithError("no history");
        history.Finish(*change, {});
    }
    for (auto _ : state) {
        const long long start = MonotonicNs();
        const auto change = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
        if (!change || !history.Record(*change, records)) return state.SkipWithError("no history");
        history.Finish(*change, {});
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
    }
}

// What an undo of a million files reads before its pass: the change's records, back from the
// disk's cache.
void HistoryReadBack(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    testing::TemporaryFolder stateFolder;
    ChangeId change = 0;
    {
        SqliteHistory history(SqliteHistoryOptions{stateFolder / "historique.sqlite"});
        const auto begun = history.Begin({ChangeKind::Times, "Dates et heures", "/d", {}});
        if (!begun) return state.SkipWithError("no history");
        change = *begun;
        const std::vector<PassRecord> records = FolderRecords(count);
        constexpr std::size_t kBatch = 8192;
        for (std::size_t first = 0; first < count; first += kBatch) {
            const std::vector<PassRecord> batch(
                records.begin() + static_cast<std::ptrdiff_t>(first),
                records.begin() + static_cast<std::ptrdiff_t>(std::min(count, first + kBatch)));
            if (!history.Record(change, batch)) return state.SkipWithError("not recorded");
        }
        history.Finish(change, {});
    }
    SqliteHistory history(SqliteHistoryOptions{stateFolder / "historique.sqlite"});
    for (auto _ : state) {
        const long long start = MonotonicNs();
        const std::vector<PassRecord> read = history.Files(change);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (read.size() != count) return state.SkipWithError("records missing");
    }
}

BENCHMARK(HistoryPassRecorded)->Arg(100000)->Apply(TimedRuns<7>);
BENCHMARK(HistoryPassUnrecorded)->Arg(100000)->Apply(TimedRuns<7>);
BENCHMARK(HistoryChangeStorage)->Arg(1000)->Apply(TimedRuns<15>);
BENCHMARK(HistoryReadBack)->Arg(1000000)->Apply(TimedRuns<3>);

}  // namespace
}  // namespace tavorel::bench
