// Tavorel's start-up as the program runs it, ending once the window has been painted for the
// first time.

#include <QApplication>

#include "first_paint_exit.h"
#include "tavorel_program.h"

int main(int argc, char* argv[]) {
    tavorel::SetPlatformDefaults();
    QApplication app(argc, argv);
    tavorel::SetUpApplication();
    tavorel::TavorelProgram program;
    new tavorel::bench::FirstPaintExit(&program.form());
    return program.Run();
}
