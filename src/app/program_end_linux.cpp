#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>

#include "program_end.h"

namespace tavorel {
namespace {

int pipeEnds[2] = {-1, -1};
std::atomic<int> endingSignal{0};

// Async-signal-safe: one write, errno kept.
void OnSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

struct ProgramEnd::Watch {
    QSocketNotifier* notifier = nullptr;
    struct sigaction previous[2]{};
};

ProgramEnd::ProgramEnd(QWidget& window) : window_(window), watch_(new Watch) {
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    watch_->notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(watch_->notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (read(pipeEnds[0], &byte, 1) == 1) {
            int expected = 0;
            (void)endingSignal.compare_exchange_strong(expected, byte);
        }
        (void)window_.close();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    (void)sigaction(SIGTERM, &action, &watch_->previous[0]);
    (void)sigaction(SIGINT, &action, &watch_->previous[1]);
}

ProgramEnd::~ProgramEnd() {
    if (watch_->notifier != nullptr) {
        // A signal from now on is the program's end as the system makes it, and the program is
        // ending anyway.
        (void)sigaction(SIGTERM, &watch_->previous[0], nullptr);
        (void)sigaction(SIGINT, &watch_->previous[1], nullptr);
        delete watch_->notifier;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    delete watch_;
}

int EndAsAsked(int status) {
    const int number = endingSignal.load();
    if (number == 0) return status;
    (void)signal(number, SIG_DFL);
    (void)raise(number);
    return 128 + number;  // where the signal is blocked
}

}  // namespace tavorel
