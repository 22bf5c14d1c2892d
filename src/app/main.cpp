#include <QApplication>
#include <QDir>

#include "core/caching_regional.h"
#include "deferred_properties_sheet.h"
#include "form1.h"
#include "qt_message_box.h"
#include "system_services.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The window is laid out in the classic way, captions on the frames' borders; the classic
    // style draws it as it was drawn, unless the user asked for another one.
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setApplicationName(QStringLiteral("Tavorel"));
    QApplication::setDesktopFileName(QStringLiteral("tavorel"));

    const tavorel::SystemServices system = tavorel::MakeSystemServices();
    const tavorel::CachingRegional regional(*system.regional);
    tavorel::QtMessageBox messageBox;
    tavorel::DeferredPropertiesSheet propertiesSheet;
    tavorel::Form1 form({regional, *system.clock, *system.timeZone, *system.fileSystem, messageBox,
                         *system.sound, propertiesSheet},
                        QDir::currentPath());
    propertiesSheet.Set(tavorel::MakePropertiesSheet(&form, system));
    QObject::connect(&form, &tavorel::Form1::endRequested, &app, [] { QApplication::exit(0); });

    form.Form_Load();
    form.show();
    return QApplication::exec();
}
