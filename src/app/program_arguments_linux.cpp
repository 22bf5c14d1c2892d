/*
 * Hands on argv as it stands, less the program's name, and writes text through the C streams,
 * flushed at once.
 */
#include <cstdio>

#include "program_arguments.h"

namespace tavorel {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void WriteToTerminal(const std::string& text, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    (void)std::fputs(text.c_str(), stream);
    (void)std::fflush(stream);
}

}  // namespace tavorel
