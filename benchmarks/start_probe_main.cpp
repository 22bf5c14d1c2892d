// Tavorel's start-up as the program runs it (the steps of src/app/main.cpp, kept in step with
// it), ending once the window has been painted for the first time.

#include <QApplication>
#include <QDir>

#include "deferred_properties_sheet.h"
#include "first_paint_exit.h"
#include "form1.h"
#include "qt_message_box.h"
#include "system_services.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setApplicationName(QStringLiteral("Tavorel"));
    QApplication::setDesktopFileName(QStringLiteral("tavorel"));

    const tavorel::SystemServices system = tavorel::MakeSystemServices();
    tavorel::QtMessageBox messageBox;
    tavorel::DeferredPropertiesSheet propertiesSheet;
    tavorel::Form1 form({*system.regional, *system.clock, *system.timeZone, *system.fileSystem,
                         messageBox, *system.sound, propertiesSheet},
                        QDir::currentPath());
    propertiesSheet.Set(tavorel::MakePropertiesSheet(&form, system));
    QObject::connect(&form, &tavorel::Form1::endRequested, &app, [] { QApplication::exit(0); });
    new tavorel::bench::FirstPaintExit(&form);

    form.Form_Load();
    form.show();
    return QApplication::exec();
}
