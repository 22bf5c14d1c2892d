#pragma once

// The program's own command line and its terminal, as each system hands them over: on Windows
// the arguments come from the wide command line (main's argv holds them in the ANSI code page,
// which cannot spell every file name), and a program of the window subsystem writes to the
// console it was started from, if any.

#include <string>
#include <vector>

namespace tavorel {

// The arguments after the program's name, as the file system takes names: the bytes given on
// Linux, WTF-8 on Windows.
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// `text` (UTF-8) on the standard output, or on the error output.
void WriteToTerminal(const std::string& text, bool error);

}  // namespace tavorel
