#pragma once

// How the benchmarks that time themselves are run: each run is one whole pass, start-up or wait,
// timed by the benchmark around just that work and long enough to be told in milliseconds, and
// `Runs` of them give the report its median and spread.

#include <benchmark/benchmark.h>

namespace tavorel::bench {

template <int Runs>
void TimedRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace tavorel::bench
