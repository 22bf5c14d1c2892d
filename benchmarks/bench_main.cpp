// The benchmarks run inside a Qt application, so that the window can be driven as in use.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "bench_folders.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const tavorel::bench::BenchFolders folders({10, 1000, 10000, 100000});
    if (!folders.ok()) {
        std::fprintf(stderr, "tavorel_bench: could not make the folders of files\n");
        return 1;
    }
    tavorel::bench::SetFolders(&folders);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
