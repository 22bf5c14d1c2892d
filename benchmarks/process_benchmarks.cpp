// Start-up and memory, measured from outside: each probe is a process of its own, started here
// and ended by itself at its window's first paint.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench_folders.h"
#include "child_process.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

// The history of changes in the benchmark's own folder, never the user's.
ChildCommand Probe(const char* program, int files) {
    return {{program},
            Folders().Folder(files),
            {"QT_QPA_PLATFORM=offscreen", "XDG_STATE_HOME=" + Folders().StateFolder()},
            true};
}

// From the process's start to its window's first paint. Where `beside` is given, each run is
// paired with one of `beside`, each of the two first in turn, so that a load that comes and goes
// on a shared machine weighs on both alike: its times are the counter beside_ms, whose median
// the report sets against the program's.
void StartUp(benchmark::State& state, const char* program, const char* beside = nullptr) {
    const ChildCommand probe = Probe(program, 10);
    const std::optional<ChildCommand> other =
        beside != nullptr ? std::optional(Probe(beside, 10)) : std::nullopt;
    static int turn = 0;
    for (auto _ : state) {
        const auto shown = [](const ChildCommand& command) -> std::optional<double> {
            const ChildRun run = RunChild(command);
            if (run.exitStatus != 0 || !run.shownAtNs) return std::nullopt;
            return static_cast<double>(*run.shownAtNs - run.startedAtNs) / 1e9;
        };
        const bool besideFirst = other && (turn++ % 2 == 0);
        std::optional<double> besideSeconds = besideFirst ? shown(*other) : std::nullopt;
        const std::optional<double> seconds = shown(probe);
        if (other && !besideFirst) besideSeconds = shown(*other);
        if (!seconds || (other && !besideSeconds)) {
            return state.SkipWithError("the probe did not show its window");
        }
        state.SetIterationTime(*seconds);
        if (besideSeconds) state.counters["beside_ms"] = *besideSeconds * 1e3;
    }
}

// Peak resident memory of the program once it has shown the folder of `files` files.
void PeakMemory(benchmark::State& state) {
    const ChildCommand probe = Probe(TAVOREL_START_PROBE, static_cast<int>(state.range(0)));
    long long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(probe);
        if (run.exitStatus != 0 || !run.shownAtNs) {
            return state.SkipWithError("the probe did not show its window");
        }
        state.SetIterationTime(run.seconds);
        peak = run.probePeakBytes;
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

BENCHMARK_CAPTURE(StartUp, tavorel, TAVOREL_START_PROBE, PLAIN_WINDOW_PROBE)->Apply(TimedRuns<9>);
BENCHMARK_CAPTURE(StartUp, plain_window, PLAIN_WINDOW_PROBE)->Apply(TimedRuns<9>);
BENCHMARK_CAPTURE(StartUp, empty_window, EMPTY_WINDOW_PROBE)->Apply(TimedRuns<9>);
BENCHMARK(PeakMemory)->Arg(10)->Arg(100000)->Apply(TimedRuns<5>);
BENCHMARK(PeakMemory)->Arg(kMillion)->Apply(TimedRuns<3>);

}  // namespace
}  // namespace tavorel::bench
