#include "tavorel_program.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include "qt_translation.h"
#include "start_report.h"

namespace tavorel {

void SetUpApplication() {
    // Fonts shipped in a fonts folder beside the program (the Windows build's Liberation Sans,
    // which the window falls back to where "MS Sans Serif" is missing, as under Wine) are the
    // program's own, whatever the system has installed.
    const QDir fonts(QApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
    // The window is laid out in the classic way, captions on the frames' borders; the classic
    // style draws it as it was drawn, unless the user asked for another one.
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) {
        QApplication::setStyle(QStringLiteral("Windows"));
    }
    QApplication::setApplicationName(QStringLiteral("Tavorel"));
    QApplication::setDesktopFileName(QStringLiteral("tavorel"));
    (void)InstallQtFrenchTexts(QCoreApplication::applicationDirPath());
}

TavorelProgram::TavorelProgram()
    : system_(MakeSystemServices()),
      regional_(*system_.regional),
      form_({regional_, *system_.clock, *system_.timeZone, *system_.fileSystem, messageBox_,
             *system_.sound, propertiesSheet_},
            QDir::currentPath()) {
    propertiesSheet_.Set(MakePropertiesSheet(&form_, system_));
    ReportAtFirstPaintIfAsked(form_, system_);
    QObject::connect(&form_, &Form1::endRequested, qApp, [] { QApplication::exit(0); });
}

int TavorelProgram::Run() {
    form_.Form_Load();
    form_.show();
    return QApplication::exec();
}

}  // namespace tavorel
