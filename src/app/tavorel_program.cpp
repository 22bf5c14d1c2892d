#include "tavorel_program.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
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

// Tells the window to say what the history has to say, once, after its first paint.
class HistoryAfterFirstPaint : public QObject {
  public:
    explicit HistoryAfterFirstPaint(Form1& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // After whatever the first paint itself queued, too.
            QTimer::singleShot(0, &window_, [&window = window_] {
                QTimer::singleShot(0, &window, [&window] { window.TellOfHistory(); });
            });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Form1& window_;
};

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
    QObject::connect(&form_, &Form1::endRequested, qApp, [this] {
        endRequested_ = true;
        QApplication::exit(0);
    });
}

int TavorelProgram::Run(const std::vector<std::string>& paths) {
    form_.Form_Load();
    form_.show();
    // Before the first paint, so that the window is first seen where it was asked to open; a
    // message about a path is shown over it.
    if (!paths.empty()) form_.OpenPaths(paths);
    // An end asked while that message waited (SIGTERM, a logout) came before the event loop,
    // whose start would forget it and run on with no window.
    if (endRequested_) return 0;
    // What the history has to say once the window is painted: the history's database is
    // opened then, and the window's first appearance waits for no disk.
    new HistoryAfterFirstPaint(form_);
    // Asked for here, not before: opening the paths keeps the window answering, and may paint
    // it before it shows their file; the report is of the event loop's paint of what it shows.
    ReportAtFirstPaintIfAsked(form_, system_);
    return QApplication::exec();
}

}  // namespace tavorel
