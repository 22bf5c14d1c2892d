#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <iterator>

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

// SIGHUP is what a closed terminal (its window shut, a logout) sends the programs it started.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kEndingSignals);

}  // namespace

struct ProgramEnd::Watch {
    QSocketNotifier* notifier = nullptr;
    struct sigaction previous[kSignalCount] {};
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
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        // A signal that whoever started the program ignores (`nohup`, a shell's background
        // job) stays ignored, as it asked.
        (void)sigaction(kEndingSignals[i], nullptr, &watch_->previous[i]);
        if (watch_->previous[i].sa_handler == SIG_IGN) continue;
        (void)sigaction(kEndingSignals[i], &action, nullptr);
    }
}

ProgramEnd::~ProgramEnd() {
    if (watch_->notifier != nullptr) {
        // A signal from now on is the program's end as the system makes it, and the program is
        // ending anyway.
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            (void)sigaction(kEndingSignals[i], &watch_->previous[i], nullptr);
        }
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
