#pragma once

// Runs another program as the benchmarks' reference or probe, measuring it from the outside.

#include <optional>
#include <string>
#include <vector>

namespace tavorel::bench {

struct ChildRun {
    int exitStatus = -1;                 // the exit code; -1 when killed or not started
    double seconds = 0;                  // wall time from before the start to the end
    long long peakResidentBytes = 0;     // the child's ru_maxrss
    std::string output;                  // its standard output, when asked for
    std::optional<long long> shownAtNs;  // the "shown NANOSECONDS" line of a start-up probe
    long long probePeakBytes = 0;        // its "peak BYTES" line
    long long startedAtNs = 0;           // CLOCK_MONOTONIC just before the start
};

struct ChildCommand {
    std::vector<std::string> argv;
    std::string folder;               // its working folder
    std::vector<std::string> setEnv;  // "NAME=value", added to this process's environment
    bool captureOutput = false;       // else standard output goes to /dev/null
};

[[nodiscard]] ChildRun RunChild(const ChildCommand& command);

[[nodiscard]] long long MonotonicNs();

}  // namespace tavorel::bench
