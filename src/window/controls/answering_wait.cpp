#include "controls/answering_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <algorithm>

namespace tavorel::answering_wait {
namespace {

// Since when the window's thread has kept its event loop from running: cleared by a call
// queued at that time, which only the loop runs.
struct Held {
    QElapsedTimer since;
    bool clearQueued = false;
};

Held& HeldOnWindowThread() {
    static Held held;
    return held;
}

bool OnWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && app->thread() == QThread::currentThread();
}

void QueueClear(Held& held) {
    if (held.clearQueued) return;
    held.clearQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            Held& now = HeldOnWindowThread();
            now.since.invalidate();
            now.clearQueued = false;
        },
        Qt::QueuedConnection);
}

}  // namespace

int QuietLeftMs() {
    if (!OnWindowThread()) return kQuietMs;
    Held& held = HeldOnWindowThread();
    if (!held.since.isValid()) held.since.start();
    QueueClear(held);
    return static_cast<int>(std::max<qint64>(0, kQuietMs - held.since.elapsed()));
}

void LoopJustRan() {
    if (!OnWindowThread()) return;
    Held& held = HeldOnWindowThread();
    held.since.start();
    QueueClear(held);
}

}  // namespace tavorel::answering_wait
