#pragma once

// The end the system asks of the program, made as the user's own close of the window: on Linux
// SIGTERM (a logout, `systemctl stop`, `kill`), SIGINT (Ctrl+C in its terminal) and SIGHUP (its
// terminal closed), unless ignored when the program started; on Windows the end of the session.
// A pass that runs then stops after the file in hand, its batch written and what it wrote kept,
// before the window closes (LongPass holds the close back until then). The signal's handler only
// writes its number down a pipe; the window is closed from the event loop, which reads it.

#include <QObject>

class QWidget;

namespace tavorel {

class ProgramEnd : public QObject {
  public:
    // Watches for the system's request from now on, until destroyed.
    explicit ProgramEnd(QWidget& window);
    ~ProgramEnd() override;
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

  private:
    QWidget& window_;
    struct Watch;
    Watch* watch_ = nullptr;
};

// The exit status: a program ended by a signal ends as that signal's default would have ended it
// (the signal raised again, its handler put back), so that whoever sent it, a shell or a
// service manager, sees what it expects; otherwise `status`.
[[nodiscard]] int EndAsAsked(int status);

}  // namespace tavorel
