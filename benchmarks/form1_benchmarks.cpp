// The folder-wide commands and the opening of a folder, through the real window (offscreen),
// each beside the system tool that does the same work in one process.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <thread>

#include "bench_folders.h"
#include "bench_window.h"
#include "child_process.h"
#include "common/text_box.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

// Times the date and time pass from the click on cmdModifier until click() returns, so the pass
// has to be finished by then; the checks after it fail the benchmark otherwise.
void PassTimesTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    BenchWindow window(folder);
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        // Without this, the second iteration would find the files already holding the target time.
        // It stays outside the measured span, like the filling of the boxes.
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        window.SetBoxes();
        // click() toggles the box, so this relies on it being unchecked. The test after the pass
        // requires it unchecked again, which makes the next iteration's click tick it once more.
        form.Check1->click();
        const long long start = MonotonicNs();
        form.cmdModifier->click();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (form.Check1->isChecked() || !AllHaveTime(folder, count)) {
            return state.SkipWithError("the pass did not set the times");
        }
    }
    // Counted since the window was built, so this is the total over the iterations and not a
    // figure for one pass.
    state.counters["progress_paints"] = window.progressPaints();
}

// The system's tool given every name in as few processes as Linux lets it (an argument list
// is at most 6 MB, whatever the stack: 150,000 names a process), one after the other, as xargs
// runs it; the time is theirs in all.
constexpr int kNamesAProcess = 150'000;

// Splits the names into runs of kNamesAProcess, in index order. A million names give seven
// batches, six of 150,000 and a last one of 100,000; 100,000 names give one, and a count of zero
// gives none.
std::vector<ChildCommand> InBatches(const ChildCommand& tool, int count) {
    std::vector<ChildCommand> batches;
    const std::vector<std::string> names = FileNames(count);
    for (int first = 0; first < count; first += kNamesAProcess) {
        // Each batch starts from a copy of the tool with its options and working folder, so the
        // bare file names appended here resolve in that folder.
        ChildCommand batch = tool;
        for (int i = first; i < std::min(count, first + kNamesAProcess); ++i) {
            batch.argv.push_back(names[static_cast<std::size_t>(i)]);
        }
        batches.push_back(std::move(batch));
    }
    return batches;
}

// Their time in all; false where one failed.
bool RunBatches(const std::vector<ChildCommand>& batches, double& seconds) {
    // Reset here, so the caller's value doesn't matter. On a failure the sum includes the failed
    // process, and the batches after it are not started.
    seconds = 0;
    for (const ChildCommand& batch : batches) {
        const ChildRun run = RunChild(batch);
        seconds += run.seconds;
        if (run.exitStatus != 0) return false;
    }
    return true;
}

// The command lines are built once, before the loop. The time reported is the sum of the
// processes' wall times, which leaves out the resets and the work between two batches.
void PassTimesTouch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<ChildCommand> touch =
        InBatches({{"touch", "-d", kTouchDate}, folder, {}, false}, count);
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        double seconds = 0;
        const bool ran = RunBatches(touch, seconds);
        state.SetIterationTime(seconds);
        if (!ran || !AllHaveTime(folder, count)) return state.SkipWithError("touch failed");
    }
    // One for counts up to 150,000, seven for a million: the larger figure includes seven process
    // starts.
    state.counters["processes"] = static_cast<double>(touch.size());
}

// The floor under any pass: one system call a file over the names already in memory, the folder
// opened once.
void PassTimesFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<std::string> names = FileNames(count);
    const time_t when = ExpectedLocalTime();
    const timespec times[2] = {{when, 0}, {when, 0}};
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        // Opening and closing the folder are part of the floor, so both fall within the measured
        // span. The results of the single calls are dropped to keep the loop bare; AllHaveTime
        // then samples the first, middle and last files.
        const long long start = MonotonicNs();
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& name : names) {
            (void)utimensat(directory, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        close(directory);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!AllHaveTime(folder, count)) return state.SkipWithError("utimensat failed");
    }
}

// The same floor for attributes: one fchmodat a file, setting 0444. MakeWritable puts 0644 back
// before each iteration, outside the clock, so that every call has write bits to remove.
void PassAttributesFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<std::string> names = FileNames(count);
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        const long long start = MonotonicNs();
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& name : names) (void)fchmodat(directory, name.c_str(), 0444, 0);
        close(directory);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!AllReadOnly(folder, count)) return state.SkipWithError("fchmodat failed");
    }
    // Other benchmarks use the same folder, and the kept one outlasts the process, so the files
    // are not left read-only after the last iteration.
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

// The floor under a safe pass: the two calls it needs a file, one statx that tells what the file
// holds (for the undo) and that it is still a regular file, then the write on the entry itself,
// both relative to the folder opened once, the names in memory. Over `threads` threads, each
// its own stretch of the names, where more than one.
enum class FloorWrite { Times, Attributes };

// Handles the names from `from` up to but not including `to`. Threads can share the descriptor and
// the names without a lock, since the names are only read and the stretches don't overlap.
void TwoCallsOver(int directory, const std::vector<std::string>& names, std::size_t from,
                  std::size_t to, FloorWrite write) {
    const time_t when = ExpectedLocalTime();
    const timespec times[2] = {{when, 0}, {when, 0}};
    for (std::size_t i = from; i < to; ++i) {
        struct statx info {};
        const char* name = names[i].c_str();
        // A name that is gone, or is no longer a regular file, is skipped without a report. The
        // caller learns of it only if it is one of the three files sampled afterwards.
        if (statx(directory, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) !=
                0 ||
            !S_ISREG(info.stx_mode)) {
            continue;
        }
        // The attribute write is derived from the mode just read: the mask drops the file type and
        // the three write bits and keeps the rest, so 0644 becomes 0444.
        if (write == FloorWrite::Times) {
            (void)utimensat(directory, name, times, AT_SYMLINK_NOFOLLOW);
        } else {
            (void)fchmodat(directory, name, info.stx_mode & 07555, 0);
        }
    }
}

// Common body of the four two-call benchmarks. `write` selects the reset, the call made on each
// file and the check, and these three must agree: a times reset followed by an attribute check
// would prove nothing.
void TwoCallFloor(benchmark::State& state, FloorWrite write, unsigned threads) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<std::string> names = FileNames(count);
    for (auto _ : state) {
        const bool reset =
            write == FloorWrite::Times ? ResetTimes(folder, count) : MakeWritable(folder, count);
        if (!reset) return state.SkipWithError("could not reset the files");
        const long long start = MonotonicNs();
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // One thread means the calling thread, so this measurement carries no cost of starting or
        // joining a worker.
        if (threads <= 1) {
            TwoCallsOver(directory, names, 0, names.size(), write);
        } else {
            std::vector<std::thread> workers;
            // Rounded up so that no name is left over: 10,000 names over 6 threads give stretches
            // of 1,667, the last one holding 1,665. With no names the loop doesn't run, so a step
            // of zero can't repeat forever.
            const std::size_t each = (names.size() + threads - 1) / threads;
            for (std::size_t from = 0; from < names.size(); from += each) {
                // std::thread copies its arguments, and std::cref keeps it from copying the whole
                // list of names for each worker. The list must therefore outlive the joins.
                workers.emplace_back(TwoCallsOver, directory, std::cref(names), from,
                                     std::min(names.size(), from + each), write);
            }
            // The joins come before close() because the workers still use the descriptor. They
            // also bring the slowest worker into the measured time.
            for (std::thread& worker : workers) worker.join();
        }
        close(directory);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        const bool done =
            write == FloorWrite::Times ? AllHaveTime(folder, count) : AllReadOnly(folder, count);
        if (!done) return state.SkipWithError("the two calls did not write the files");
    }
    state.counters["threads"] = threads;
    // Only the attribute variant leaves the files changed in a way that needs undoing; the times
    // are reset at the start of each benchmark that checks them.
    if (write == FloorWrite::Attributes && !MakeWritable(folder, count)) {
        state.SkipWithError("could not reset the files");
    }
}

// As many threads as this machine has cores, up to eight: past that a disk's own locks decide.
unsigned FloorThreads() { return std::clamp(std::thread::hardware_concurrency(), 2u, 8u); }

void PassTimesTwoCallFloor(benchmark::State& state) { TwoCallFloor(state, FloorWrite::Times, 1); }
void PassAttributesTwoCallFloor(benchmark::State& state) {
    TwoCallFloor(state, FloorWrite::Attributes, 1);
}
void PassTimesTwoCallThreads(benchmark::State& state) {
    TwoCallFloor(state, FloorWrite::Times, FloorThreads());
}
void PassAttributesTwoCallThreads(benchmark::State& state) {
    TwoCallFloor(state, FloorWrite::Attributes, FloorThreads());
}

// The undo of the date and time pass, through the window's own Ctrl+Z, confirmed.
void UndoTimesTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    BenchWindow window(folder);
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        window.SetBoxes();
        form.Check1->click();
        form.cmdModifier->click();
        // Checked before the undo: if the pass had done nothing, the files would still hold their
        // reset times and the final check would succeed without any undo.
        if (!AllHaveTime(folder, count)) return state.SkipWithError("the pass did not run");
        form.activateWindow();
        // Keyboard shortcuts depend on the active window and its focus, so both are settled before
        // the key is sent and before the clock starts.
        if (!QTest::qWaitForWindowActive(&form)) return state.SkipWithError("not active");
        form.cmdModifier->setFocus();
        // Assigned anew in each iteration and before the key press, since the confirmation is
        // asked within the keyClick call and nothing could answer it later.
        window.harness().messages.answers = {MessageAnswer::Yes};
        const long long start = MonotonicNs();
        QTest::keyClick(form.cmdModifier, Qt::Key_Z, Qt::ControlModifier);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        // The reset times differ from file to file, so a match shows that each sampled file got
        // its own time back and not one common value.
        if (!AllHaveResetTimes(folder, count)) {
            return state.SkipWithError("the undo did not put the times back");
        }
    }
}

void PassAttributesTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    // Done once, before the window reads the folder. The pass under test changes modes, so between
    // iterations only the write permission has to be put back.
    if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
    BenchWindow window(folder);
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        form.Check1->click();
        // setChecked states the wanted value whatever the box held before, where a click would
        // toggle it. Check1 is clicked instead, relying on the pass having cleared it.
        form.Check5->setChecked(true);
        const long long start = MonotonicNs();
        form.ModifAttrib->click();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (form.Check1->isChecked() || !AllReadOnly(folder, count)) {
            return state.SkipWithError("the pass did not set read-only");
        }
    }
    state.counters["progress_paints"] = window.progressPaints();
    // Reached only when the loop ends normally; a failed iteration returns earlier. MakeWritable
    // at the start of each attribute iteration therefore doesn't count on this line having run.
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

// The explicit `a` makes chmod remove the write bit for owner, group and others whatever the
// umask, so 0644 becomes 0444, the state AllReadOnly looks for.
void PassAttributesChmod(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<ChildCommand> chmod = InBatches({{"chmod", "a-w"}, folder, {}, false}, count);
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        double seconds = 0;
        const bool ran = RunBatches(chmod, seconds);
        state.SetIterationTime(seconds);
        if (!ran || !AllReadOnly(folder, count)) return state.SkipWithError("chmod failed");
    }
    state.counters["processes"] = static_cast<double>(chmod.size());
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

// Measures a change from a folder of ten files to the large one, in a window that is already open,
// so neither the window's creation nor its first paint is counted.
void OpenFolderTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Folder() only composes a path, so 10 has to be among the counts main() passes to
    // BenchFolders.
    const QString small = QString::fromStdString(Folders().Folder(10));
    const QString big = QString::fromStdString(Folders().Folder(count));
    const QString first = big + "/" + QString::fromStdString(BenchFolders::FileName(0));
    BenchWindow window(small.toStdString());
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        // Going back to the small folder makes the next setPath a real change. The events it
        // leaves are processed before the clock starts, so that its repaint isn't charged to the
        // large folder.
        if (!form.Dir1->setPath(small)) return state.SkipWithError("could not open the folder");
        QCoreApplication::processEvents();
        const long long start = MonotonicNs();
        const bool opened = form.Dir1->setPath(big);
        // Until the user sees it: the list and the file shown painted.
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        // Both ends of the result are checked: Text3 must show the full count, and txtFichier the
        // path of file 0, which is first in name order.
        if (!opened || form.Text3->text() != QString::number(count) ||
            form.txtFichier->text() != first) {
            return state.SkipWithError("the folder was not shown");
        }
    }
}

// The listing goes to /dev/null, as output capture is off, so no time goes into collecting it. By
// default ls sorts the names, so the time covers reading and ordering them.
void OpenFolderLs(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ChildCommand ls{{"ls", "-1"}, Folders().Folder(count), {}, false};
    for (auto _ : state) {
        const ChildRun run = RunChild(ls);
        state.SetIterationTime(run.seconds);
        if (run.exitStatus != 0) return state.SkipWithError("ls failed");
    }
}

// Each argument here must also be among the counts main() makes, since the benchmarks take their
// folder from Folders().Folder(count) and don't create it.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }
void FloorSizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000); }

// A million files: fewer runs, each several seconds long.
#define TAVOREL_TIMED(function, sizes, runs) \
    BENCHMARK(function)->Apply(sizes)->Apply(TimedRuns<runs>)
void Million(benchmark::internal::Benchmark* b) { b->Arg(kMillion); }

// Registers the function twice, because the number of runs belongs to a registration and not to a
// size: five for the usual sizes, three for the million. The semicolon after the macro's use
// closes the second one.
#define TAVOREL_PASS(function)         \
    TAVOREL_TIMED(function, Sizes, 5); \
    TAVOREL_TIMED(function, Million, 3)

TAVOREL_PASS(PassTimesTavorel);
TAVOREL_PASS(PassTimesTouch);
TAVOREL_PASS(PassTimesFloor);
TAVOREL_PASS(PassAttributesTavorel);
TAVOREL_PASS(PassAttributesChmod);
TAVOREL_PASS(PassAttributesFloor);
// Registered by hand and not through TAVOREL_PASS, as the two-call floors leave out the size of
// 1,000.
TAVOREL_TIMED(PassTimesTwoCallFloor, FloorSizes, 5);
TAVOREL_TIMED(PassTimesTwoCallFloor, Million, 3);
TAVOREL_TIMED(PassAttributesTwoCallFloor, FloorSizes, 5);
TAVOREL_TIMED(PassAttributesTwoCallFloor, Million, 3);
TAVOREL_TIMED(PassTimesTwoCallThreads, FloorSizes, 5);
TAVOREL_TIMED(PassTimesTwoCallThreads, Million, 3);
TAVOREL_TIMED(PassAttributesTwoCallThreads, FloorSizes, 5);
TAVOREL_TIMED(PassAttributesTwoCallThreads, Million, 3);
// The undo is measured at a million files only, so each of its iterations also pays, outside the
// clock, for a full reset and a full pass.
TAVOREL_TIMED(UndoTimesTavorel, Million, 3);

void OpenSizes(benchmark::internal::Benchmark* b) { b->Arg(100000); }
TAVOREL_TIMED(OpenFolderTavorel, OpenSizes, 5);
TAVOREL_TIMED(OpenFolderTavorel, Million, 3);
TAVOREL_TIMED(OpenFolderLs, OpenSizes, 5);
TAVOREL_TIMED(OpenFolderLs, Million, 3);

}  // namespace
}  // namespace tavorel::bench
