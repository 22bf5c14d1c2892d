// The least a Qt Widgets program does to show a window: what Tavorel's start-up is measured
// against.

#include <QApplication>
#include <QWidget>

#include "first_paint_exit.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    new tavorel::bench::FirstPaintExit(&window);
    window.show();
    return QApplication::exec();
}
