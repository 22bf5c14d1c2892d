#pragma once

// What a million files leave behind (a preview's rows and readings) freed on a thread of Qt's
// pool without anyone waiting for it: for what a window closing lets go of, where nothing is
// left to answer for the wait that DropAnswering gives. The pool's threads finish their work
// before the program ends (Qt waits for them as the application goes).

#include <QRunnable>
#include <QThreadPool>
#include <type_traits>
#include <utility>

#include "controls/thread_handover.h"

namespace tavorel {

template <typename Value>
class Dropping : public QRunnable {
  public:
    explicit Dropping(Value value) : value_(std::move(value)) { HandOver(this); }
    void run() override {
        TakeOver(this);
        [[maybe_unused]] const Value gone = std::move(value_);
    }

  private:
    Value value_;
};

template <typename Value>
void DropBehind(Value&& value) {
    // The pool deletes the runnable once run, on its own thread.
    QThreadPool::globalInstance()->start(
        new Dropping<std::decay_t<Value>>(std::forward<Value>(value)));
}

}  // namespace tavorel
