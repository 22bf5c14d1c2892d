#include <QApplication>

#include "tavorel_program.h"

int main(int argc, char* argv[]) {
    tavorel::SetPlatformDefaults();
    QApplication app(argc, argv);
    tavorel::SetUpApplication();
    tavorel::TavorelProgram program;
    return program.Run();
}
