// The walk of « Avec les sous-dossiers » down a chain of nested folders, one file each, as deep
// as a hostile user may make a tree: its cost a level is the same at any depth (the figures of
// 1,000, 2,000 and 4,000 levels grow with the depth, not with its square). Set beside `find`
// listing the same files. And « Dates des fichiers de même nom dans un autre dossier… »
// reading the counterparts of such a chain, and of a folder of 100,000 files, below a copy.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "core/rules/counterpart_times.h"
#include "core/rules/rule_files.h"
#include "posix_file_system.h"
#include "temporary_folder.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

void MakeChain(const std::string& top, int depth) {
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
}

void MakeWide(const std::string& top, int count) {
    mkdir(top.c_str(), 0755);
    const int folder = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < count && folder >= 0; ++i) {
        const int file =
            openat(folder, std::to_string(i).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0) close(file);
    }
    if (folder >= 0) close(folder);
}

// Each chain made once a run, in a folder of its own.
const std::string& Chain(int depth) {
    static std::map<int, std::unique_ptr<testing::TemporaryFolder>> made;
    static std::map<int, std::string> tops;
    auto& folder = made[depth];
    if (!folder) {
        folder = std::make_unique<testing::TemporaryFolder>();
        const std::string top = *folder / "chain";
        MakeChain(top, depth);
        tops[depth] = top;
    }
    return tops[depth];
}

// A copy and its origin, both a chain of `depth` folders or, with `depth` 0, one folder of
// `count` files.
struct Copied {
    testing::TemporaryFolder folder;
    std::string copy = folder / "copy";
    std::string origin = folder / "origin";
};
const Copied& CopyOf(int depth, int count) {
    static std::map<std::pair<int, int>, std::unique_ptr<Copied>> made;
    auto& copied = made[{depth, count}];
    if (!copied) {
        copied = std::make_unique<Copied>();
        for (const std::string& top : {copied->copy, copied->origin}) {
            if (depth > 0) {
                MakeChain(top, depth);
            } else {
                MakeWide(top, count);
            }
        }
    }
    return *copied;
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

// Read again from the disk at each run: the copy's files as the preview gives them.
void CounterpartsTavorel(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const Copied& copied = CopyOf(depth, count);
    const PosixFileSystem fileSystem;
    const RuleFiles walked = ListRuleFiles(fileSystem, copied.copy, "", RuleScope::Tree, {});
    for (auto _ : state) {
        std::vector<PreviewInput> inputs(walked.files.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i].path = walked.files[i].path;
        const long long start = MonotonicNs();
        const bool done = ReadCounterparts(fileSystem, copied.copy, copied.origin, inputs, {});
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        const bool found = std::all_of(inputs.begin(), inputs.end(),
                                       [](const PreviewInput& input) { return input.counterpart; });
        if (!done || !found) return state.SkipWithError("a counterpart was not found");
    }
}

void Depths(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(2000)->Arg(4000); }
void CopiedTrees(benchmark::internal::Benchmark* b) { b->Args({2000, 0})->Args({0, 100'000}); }

BENCHMARK(TreeWalkChainTavorel)->Apply(Depths)->Apply(TimedRuns<5>);
BENCHMARK(CounterpartsTavorel)->Apply(CopiedTrees)->Apply(TimedRuns<3>);
BENCHMARK(TreeWalkChainFind)->Apply(Depths)->Apply(TimedRuns<5>);

}  // namespace
}  // namespace tavorel::bench
