#pragma once

// A folder-wide pass runs inside one click handler. Over many files it must stay visible
// without being entered again: LongPass shows its progress, lets the window paint, and drops
// the user's input until it ends. What its window's controls show is drawn only when the
// window paints. End it before asking or telling the user anything.

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class QProgressBar;

namespace tavorel {

class DeferredDisplay;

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
    void Flush();

    QProgressBar* progress_;
    QList<DeferredDisplay*> displays_;
    int total_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceRepaint_;
};

}  // namespace tavorel
