#include "controls/answering_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "controls/thread_handover.h"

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

namespace {
// On the window's thread.
int waitsRunning = 0;
}  // namespace

bool Waiting() { return waitsRunning > 0; }

void WorkEnd::Done() {
    const std::lock_guard lock(mutex_);
    isDone_ = true;
    done_.notify_all();
    // Under the lock: the waiting thread forgets its loop under it before the loop goes.
    if (loop_ != nullptr) QueueHandedOver(loop_, [loop = loop_] { loop->quit(); });
}

void WorkEnd::Wait(int quietMs) {
    std::unique_lock lock(mutex_);
    if (done_.wait_for(lock, std::chrono::milliseconds(quietMs), [this] { return isDone_; })) {
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    lock.unlock();
    ++waitsRunning;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --waitsRunning;
    lock.lock();
    loop_ = nullptr;
    // The loop also ends when the program is asked to: the work is still waited for.
    done_.wait(lock, [this] { return isDone_; });
}

void LoopJustRan() {
    if (!OnWindowThread()) return;
    Held& held = HeldOnWindowThread();
    held.since.start();
    QueueClear(held);
}

}  // namespace tavorel::answering_wait
