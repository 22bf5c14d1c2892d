// The benchmarks run inside a Qt application, so that the window can be driven as in use.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench_folders.h"

int main(int argc, char* argv[]) {
    // touch and chmod get 150,000 names in one argument list (4 MB with their pointers), which
    // needs more room than the usual 8 MiB stack allows a program to receive (a quarter of it).
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY) {
        stack.rlim_cur = stack.rlim_max == RLIM_INFINITY
                             ? rlim_t{256} << 20
                             : std::min(stack.rlim_max, rlim_t{256} << 20);
        (void)setrlimit(RLIMIT_STACK, &stack);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const tavorel::bench::BenchFolders folders({10, 1000, 10000, 100000, tavorel::bench::kMillion},
                                               TAVOREL_BENCH_KEPT_FOLDERS);
    if (!folders.ok()) {
        std::fprintf(stderr, "tavorel_bench: could not make the folders of files\n");
        return 1;
    }
    tavorel::bench::SetFolders(&folders);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
