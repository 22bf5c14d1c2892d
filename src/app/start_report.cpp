/*
 * Where the environment variable is not empty, an event filter owned by the window waits for its
 * first paint event, queues the printing behind it, then asks the event loop to exit with 0. Each
 * line printed is a keyword followed by what was found. The services are held by reference and
 * read only once the queued call runs, so they must still exist then.
 */
#include "start_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <string>

#include "common/qt_translation.h"
#include "common/text_box.h"
#include "form1/form1.h"
#include "system_services.h"

namespace tavorel {
namespace {

void PrintReport(Form1& window, const SystemServices& services) {
    std::printf("painted\n");
    std::printf("frame %s\n", WindowCanBeResized(window) ? "resizable" : "fixed");
    for (const char* name : {"succes.wav", "Ok.wav"}) {
        std::printf("sound %s %s\n", name, window.FeedbackSoundPath(name).c_str());
    }
    const std::string player = LoadSoundPlayer(services);
    std::printf("sound-player %s\n", player.empty() ? "none" : player.c_str());
    const std::string dateReader = LoadCaptureDateReader(services);
    std::printf("date-reader %s\n", dateReader.empty() ? "none" : dateReader.c_str());
    const QString qtTexts = FindQtFrenchTexts(QCoreApplication::applicationDirPath());
    std::printf("qt-texts %s\n", qtTexts.isEmpty() ? "none" : qtTexts.toUtf8().constData());
    std::printf("file %s\n", window.txtFichier->text().toUtf8().constData());
    std::fflush(stdout);
}

class FirstPaintReport : public QObject {
  public:
    // The window is the parent and so deletes this object, which is why the bare new below needs
    // no owner.
    FirstPaintReport(Form1& window, const SystemServices& services)
        : QObject(&window), window_(window), services_(services) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            // Set before the call is queued, so a second paint arriving ahead of it does not print
            // the report twice.
            seen_ = true;
            // Queued, so that the window and its controls finish this paint first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    PrintReport(window_, services_);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        // The event is passed on, not consumed, so the window still paints.
        return QObject::eventFilter(watched, event);
    }

  private:
    Form1& window_;
    const SystemServices& services_;
    bool seen_ = false;
};

}  // namespace

void ReportAtFirstPaintIfAsked(Form1& window, const SystemServices& services) {
    if (qEnvironmentVariableIsEmpty("TAVOREL_START_REPORT")) return;
    new FirstPaintReport(window, services);
    // Painted already, the window paints again only where asked to.
    window.update();
}

}  // namespace tavorel
