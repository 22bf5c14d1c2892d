#include "first_paint_exit.h"

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace tavorel::bench {

FirstPaintExit::FirstPaintExit(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // Queued, so that the window and its controls finish this paint before the clock is read.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("shown %lld\n",
                            static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavorel::bench
