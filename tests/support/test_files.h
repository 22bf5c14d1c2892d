#pragma once

// Real files and programs for the Linux tests: a file's bytes written and read back with the
// system's calls, a program run without a shell, and a piece of a test run as another user.

#include <functional>
#include <string>
#include <vector>

namespace tavorel::testing {

void WriteFile(const std::string& path, const std::string& content);
[[nodiscard]] std::string ReadFile(const std::string& path);
[[nodiscard]] bool Exists(const std::string& path);
// The entry's own permission bits (07777), a link's included; ~0u, which no mode equals, where
// the entry cannot be read.
[[nodiscard]] unsigned ModeOf(const std::string& path);

// Runs a program with its arguments, no shell; true when it exits with 0.
[[nodiscard]] bool Run(const std::string& program, const std::vector<std::string>& arguments);
[[nodiscard]] std::string FindProgram(const std::string& name);

// What `work` gave, run in a child process as the unprivileged user 65534 (what a user without
// root's rights meets, which root's own tests cannot see), and the child's status as waitpid
// gives it; -1 where the child could not be started or waited for. Needs root.
struct RunAsNobodyResult {
    int status = -1;
    std::string output;
    // The child dropped to that user, did its work and sent all of it.
    [[nodiscard]] bool Completed() const;
};
[[nodiscard]] RunAsNobodyResult RunAsNobody(const std::function<std::string()>& work);

}  // namespace tavorel::testing
