/*
 * Starts a program, waits for it to end and reports its wall time, peak memory, exit code and,
 * when asked, its standard output. RunChild builds the argument and environment arrays, drains the
 * pipe to its end and only then reaps the child, and the time taken covers all of that. The
 * captured text is then searched for the numbers a start-up probe prints.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace tavorel::bench {
namespace {

// Keyed by name, so that an entry of setEnv replaces the inherited one instead of standing beside
// it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& setEnv) {
    std::map<std::string, std::string> byName;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        byName[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : setEnv) byName[text.substr(0, text.find('='))] = text;
    std::vector<std::string> merged;
    for (auto& [name, text] : byName) merged.push_back(std::move(text));
    return merged;
}

// The pointers reach into texts, which must stay alive and unchanged until the spawn; the closing
// null marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

ChildRun RunChild(const ChildCommand& command) {
    ChildRun run;
    std::vector<std::string> argv = command.argv;
    std::vector<std::string> env = MergedEnvironment(command.setEnv);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(env);

    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!command.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, command.folder.c_str());
    }
    // Both pipe ends close on exec, but the copy that dup2 puts on standard output does not, so
    // the child keeps just that one. If the pipe cannot be made, output goes to /dev/null and
    // run.output stays empty.
    if (command.captureOutput && pipe2(pipeFds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }

    pid_t pid = 0;
    run.startedAtNs = MonotonicNs();
    const int spawned = posix_spawnp(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                                     envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // This process's write end must be closed before reading, or read would never report the end
    // of the output.
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    if (spawned != 0) {
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        return run;
    }
    if (pipeFds[0] >= 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            run.output.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipeFds[0]);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = static_cast<double>(MonotonicNs() - run.startedAtNs) / 1e9;
    // Linux gives ru_maxrss in units of 1024 bytes.
    run.peakResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Adding 5 skips the word and its space: "peak 2048" gives 2048.
    if (const std::size_t at = run.output.find("peak "); at != std::string::npos) {
        run.probePeakBytes = std::stoll(run.output.substr(at + 5));
    }
    if (const std::size_t at = run.output.find("shown "); at != std::string::npos) {
        run.shownAtNs = std::stoll(run.output.substr(at + 6));
    }
    return run;
}

}  // namespace tavorel::bench
