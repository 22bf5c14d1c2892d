// The walk of « Avec les sous-dossiers » down a chain of nested folders, one file each, as deep
// as a hostile user may make a tree: its cost a level is the same at any depth (the figures of
// 1,000, 2,000 and 4,000 levels grow with the depth, not with its square). Set beside `find`
// listing the same files.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "child_process.h"
#include "core/rules/rule_files.h"
#include "posix_file_system.h"
#include "temporary_folder.h"

namespace tavorel::bench {
namespace {

// Each chain made once a run, in a folder of its own.
const std::string& Chain(int depth) {
    static std::map<int, std::unique_ptr<testing::TemporaryFolder>> made;
    static std::map<int, std::string> tops;
    auto& folder = made[depth];
    if (!folder) {
        folder = std::make_unique<testing::TemporaryFolder>();
        const std::string top = *folder / "chain";
        mkdir(top.c_str(), 0755);
        int level = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < depth && level >= 0; ++i) {
            mkdirat(level, "d", 0755);
            const int file = openat(level, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (file >= 0) close(file);
            const int below = openat(level, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(level);
            level = below;
        }
        if (level >= 0) close(level);
        tops[depth] = top;
    }
    return tops[depth];
}

void TreeWalkChainTavorel(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::string& top = Chain(depth);
    const PosixFileSystem fileSystem;
    for (auto _ : state) {
        const long long start = MonotonicNs();
        const RuleFiles walked = ListRuleFiles(fileSystem, top, "", RuleScope::Tree, {});
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (walked.files.size() != static_cast<std::size_t>(depth)) {
            return state.SkipWithError("the walk did not reach the bottom");
        }
    }
}

void TreeWalkChainFind(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const ChildCommand find{{"find", Chain(depth), "-type", "f"}, "/", {}, false};
    for (auto _ : state) {
        const ChildRun run = RunChild(find);
        state.SetIterationTime(run.seconds);
        if (run.exitStatus != 0) return state.SkipWithError("find failed");
    }
}

void Depths(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(2000)->Arg(4000); }

BENCHMARK(TreeWalkChainTavorel)
    ->Apply(Depths)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TreeWalkChainFind)
    ->Apply(Depths)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorel::bench
