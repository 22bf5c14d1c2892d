#pragma once

// Real files and programs for the Linux tests: a file's bytes written and read back with the
// system's calls, and a program run without a shell.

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

}  // namespace tavorel::testing
