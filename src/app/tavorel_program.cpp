#include "tavorel_program.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QTimer>

#include "common/qt_translation.h"
#include "controls/shown_name.h"
#include "start_report.h"

namespace tavorel {
namespace {

// Fonts shipped in a fonts folder beside the program (the Windows build's Liberation Sans, which
// the window falls back to where "MS Sans Serif" is missing, as under Wine) are the program's
// own, whatever the system has installed. Where the desktop's own font is missing too (Wine has
// none of Windows' interface fonts), dialogs and message boxes take the first of them rather
// than whatever the system draws in its place.
void UseShippedFonts() {
    const QDir fonts(QApplication::applicationDirPath() + QStringLiteral("/fonts"));
    QStringList families;
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        families += QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(fonts.filePath(name)));
    }
    QFont font = QApplication::font();
    // Wine names "MS Shell Dlg" and draws it with whatever serif font the machine has.
    if (!families.isEmpty() && QFontInfo(font).family() != font.family()) {
        font.setFamily(families.front());
        QApplication::setFont(font);
    }
}

}  // namespace

void SetUpApplication() {
    UseShippedFonts();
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
      form_({*system_.regional, *system_.clock, *system_.timeZone, *system_.fileSystem, messageBox_,
             *system_.sound, propertiesSheet_, *system_.captureDates, *system_.history},
            CurrentFolder()) {
    propertiesSheet_.Set(MakePropertiesSheet(&form_, system_));
    ReportAtFirstPaintIfAsked(form_, system_);
    QObject::connect(&form_, &Form1::endRequested, qApp, [] { QApplication::exit(0); });
}

int TavorelProgram::Run(const std::vector<std::string>& paths) {
    form_.Form_Load();
    form_.show();
    // Before the first paint, so that the window is first seen where it was asked to open; a
    // message about a path is shown over it.
    if (!paths.empty()) form_.OpenPaths(paths);
    // Once the window has shown: what the history has to say waits for nothing else.
    QTimer::singleShot(0, &form_, [this] { form_.TellOfHistory(); });
    return QApplication::exec();
}

}  // namespace tavorel
