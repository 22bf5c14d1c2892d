// The window is centred as a whole, title bar and borders included, on a display where a real
// window manager frames it: a virtual X display (Xvfb) and openbox, started by this program
// for itself. Where either is missing the test says so and skips.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Starts a program with its output sent to `output` (closed in the parent), or to nowhere.
pid_t Spawn(const std::vector<std::string>& argv, int output = -1, int keep = -1) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(output >= 0 ? output : devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    if (keep >= 0) fcntl(keep, F_SETFD, 0);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// What a program printed, read within the time given.
std::string ReadAll(int fd, int milliseconds) {
    std::string text;
    pollfd wanted{fd, POLLIN, 0};
    char buffer[256];
    while (poll(&wanted, 1, milliseconds) > 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.find('\n') != std::string::npos) break;
    }
    return text;
}

// A virtual display with openbox managing it, for as long as the object lives.
class FramedDisplay {
  public:
    FramedDisplay() {
        const std::string xvfb = FindProgram("Xvfb");
        const std::string openbox = FindProgram("openbox");
        const std::string xprop = FindProgram("xprop");
        if (xvfb.empty() || openbox.empty() || xprop.empty()) {
            whyNot = "needs Xvfb, openbox and xprop (Debian: xvfb, openbox, x11-utils)";
            return;
        }
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            whyNot = "no pipe";
            return;
        }
        xvfb_ = Spawn({xvfb, "-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp"},
                      -1, ends[1]);
        close(ends[1]);
        const std::string number = ReadAll(ends[0], 10'000);
        close(ends[0]);
        if (number.empty()) {
            whyNot = "Xvfb did not start";
            return;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
        setenv("DISPLAY", display_.c_str(), 1);
        // This display has no session bus: without saying so, the desktop's D-Bus library would
        // launch one for it and leave it running.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        wm_ = Spawn({openbox});
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (WindowManagerRuns(xprop)) return;
            usleep(100'000);
        }
        whyNot = "openbox did not take the display";
    }
    ~FramedDisplay() {
        for (const pid_t child : {wm_, xvfb_}) {
            if (child <= 0) continue;
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
    FramedDisplay(const FramedDisplay&) = delete;
    FramedDisplay& operator=(const FramedDisplay&) = delete;

    std::string whyNot;  // empty once the display is ready

  private:
    static bool WindowManagerRuns(const std::string& xprop) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        const pid_t child = Spawn({xprop, "-root", "_NET_SUPPORTING_WM_CHECK"}, ends[1]);
        close(ends[1]);
        const std::string said = ReadAll(ends[0], 2'000);
        close(ends[0]);
        waitpid(child, nullptr, 0);
        return said.find("window id") != std::string::npos;
    }

    std::string display_;
    pid_t xvfb_ = -1;
    pid_t wm_ = -1;
};

}  // namespace

class CentringTest : public QObject {
    Q_OBJECT

  public:
    explicit CentringTest(const FramedDisplay& display) : display_(display) {}

  private slots:
    void theOuterFrameIsCentredOnTheScreen() {
        if (!display_.whyNot.empty()) QSKIP(display_.whyNot.c_str());
        WindowHarness h;
        h.MakeFiles({"a.txt", "b.txt"});
        h.Start();
        Form1& form = *h.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY_WITH_TIMEOUT(form.frameGeometry().size() != form.size(), 5'000);
        const QRect screen = form.screen()->geometry();
        const auto centred = [&] {
            const QRect frame = form.frameGeometry();
            return std::abs(frame.left() - (screen.width() - frame.width()) / 2) <= 1 &&
                   std::abs(frame.top() - (screen.height() - frame.height()) / 2) <= 1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(centred(),
                                  qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                 .arg(form.frameGeometry().left())
                                                 .arg(form.frameGeometry().top())
                                                 .arg(form.frameGeometry().width())
                                                 .arg(form.frameGeometry().height())),
                                  5'000);
        // The title bar is above the client area, not over it.
        QVERIFY(form.geometry().top() > form.frameGeometry().top());
    }

  private:
    const FramedDisplay& display_;
};

}  // namespace tavorel::testing

int main(int argc, char** argv) {
    const tavorel::testing::FramedDisplay display;
    setenv("QT_QPA_PLATFORM", display.whyNot.empty() ? "xcb" : "offscreen", 1);
    QApplication app(argc, argv);
    tavorel::testing::CentringTest test(display);
    return QTest::qExec(&test, argc, argv);
}

#include "centring_test.moc"
