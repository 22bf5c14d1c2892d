#pragma once

// Ends a start-up probe once its window has been painted for the first time: it then prints
// "peak BYTES" (its peak resident memory) and "shown NANOSECONDS" (CLOCK_MONOTONIC, the clock
// the parent process started it by), and quits.

#include <QObject>

class QWidget;

namespace tavorel::bench {

class FirstPaintExit : public QObject {
  public:
    explicit FirstPaintExit(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool seen_ = false;
};

}  // namespace tavorel::bench
