// What the history of changes costs a pass: the date and time pass over a folder's files, as
// the window runs it, with each batch recorded in the history on disk (WAL, synchronous = FULL)
// before its files are written, against the same pass recording nothing.

#include <benchmark/benchmark.h>

#include <memory>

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

BENCHMARK(HistoryPassRecorded)->Arg(100000)->Apply(TimedRuns<7>);
BENCHMARK(HistoryPassUnrecorded)->Arg(100000)->Apply(TimedRuns<7>);

}  // namespace
}  // namespace tavorel::bench
