#include <QApplication>

#include "core/commands/command_line.h"
#include "program_arguments.h"
#include "program_end.h"
#include "tavorel_program.h"
#include "window_system_guard.h"

int main(int argc, char* argv[]) {
    const tavorel::CommandLine line =
        tavorel::ReadCommandLine(tavorel::ProgramArguments(argc, argv), TAVOREL_VERSION);
    if (line.action != tavorel::CommandLineAction::Open) {
        const bool refused = line.action == tavorel::CommandLineAction::Refuse;
        tavorel::WriteToTerminal(line.text, refused);
        return refused ? 2 : 0;
    }
    tavorel::SetPlatformDefaults();
    // Qt is given no argument: every one is the program's, and a path that begins with '-' is
    // not one of Qt's own options.
    int qtArgc = 1;
    int status = 0;
    {
        tavorel::WindowSystemGuard guard;
        QApplication app(qtArgc, argv);
        guard.Release();
        tavorel::SetUpApplication();
        tavorel::TavorelProgram program;
        status = program.Run(line.paths);
    }
    return tavorel::EndAsAsked(status);
}
