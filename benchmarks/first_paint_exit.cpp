#include "first_paint_exit.h"

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <string>

namespace tavorel::bench {
namespace {

// The kernel's high-water mark of this program's resident memory since it started. Not
// getrusage: a child's ru_maxrss also counts the memory of the process that started it, as it
// stood before the start.
long long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

}  // namespace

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
                std::printf("peak %lld\n", PeakResidentBytes());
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
