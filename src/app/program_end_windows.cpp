#include <windows.h>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include "program_end.h"

namespace tavorel {

// The session's end is asked of every program first (WM_QUERYENDSESSION): the window is closed
// from the event loop then, which stops a pass after the file in hand, well before the session
// ends.
struct ProgramEnd::Watch : QAbstractNativeEventFilter {
    explicit Watch(QWidget& window) : window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        (void)result;
        if (type != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_QUERYENDSESSION && !asked) {
            asked = true;
            QTimer::singleShot(0, &window, [this] { (void)window.close(); });
        }
        return false;
    }
    QWidget& window;
    bool asked = false;
};

ProgramEnd::ProgramEnd(QWidget& window) : window_(window), watch_(new Watch(window)) {
    QAbstractEventDispatcher::instance()->installNativeEventFilter(watch_);
}

ProgramEnd::~ProgramEnd() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->removeNativeEventFilter(watch_);
    }
    delete watch_;
}

int EndAsAsked(int status) { return status; }

}  // namespace tavorel
