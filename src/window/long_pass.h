#pragma once

// A folder-wide pass runs inside one click handler. Over many files it must stay visible
// without being entered again: LongPass shows its progress, lets the window paint, and drops
// the user's input until it ends (what comes another way, a screen reader's press, the window
// refuses while its command runs). End it before asking or telling the user anything.

#include <QElapsedTimer>
#include <QObject>

class QProgressBar;

namespace tavorel {

class LongPass : public QObject {
  public:
    LongPass(QProgressBar* progress, int total);
    ~LongPass() override;
    LongPass(const LongPass&) = delete;
    LongPass& operator=(const LongPass&) = delete;

    void Step(int done);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QProgressBar* progress_;
    int total_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceRepaint_;
    bool answering_ = false;  // the user's input dropped, the event loop run
};

}  // namespace tavorel
