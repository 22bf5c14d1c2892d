#pragma once

// Work that may take seconds (listing a folder of a million files and sorting it) done on a
// thread of its own while the window still answers: its paints, timers and queued calls run,
// and the user's input is held until the work ends, then handled in the order it came, so
// that nothing the user does acts on a list half made. The caller gets the result where it
// asked, as from a plain call, and nothing of the caller runs on the other thread but `work`.
//
// Thread contract: `work` runs on the worker thread and must touch only what it is given or
// owns (the file system's listing, which keeps no cache, and its own collator); the caller's
// thread waits for it to end before it returns, whatever happens meanwhile, the program's end
// included (an event loop asked to quit only stops holding the window open). Work done within
// a few hundredths of a second is waited for without running the event loop, so that a small
// folder behaves exactly as a plain call.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/commands/spare_threads.h"

class QEventLoop;

namespace tavorel {

namespace answering_wait {
// Long enough for any ordinary folder, short enough that the window is never late by more
// than a frame or two.
inline constexpr int kQuietMs = 40;
// What is left of that time since the window's thread last let its event loop run, counted
// from the first wait since then: waits that follow one another in a handler (a pass's end,
// then what it leaves freed) share it rather than each keeping the loop waiting 40 ms more.
[[nodiscard]] int QuietLeftMs();
// Told by whoever runs the event loop inside a handler (a long pass's progress): from now on
// the window's thread holds it again.
void LoopJustRan();

// Whether the window's thread is inside such a wait, running its event loop: what a queued
// call would show to the user then waits for the handler that waits.
[[nodiscard]] bool Waiting();

// The end of the work, told by its thread to the one that waits for it.
class WorkEnd {
  public:
    // On the work's thread, once its result is set.
    void Done();
    // Waits `quietMs` as a plain call, then with the event loop running (the user's input held)
    // until the work is done.
    void Wait(int quietMs);

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool isDone_ = false;
    QEventLoop* loop_ = nullptr;  // the waiting loop, while it runs
};
}  // namespace answering_wait

// Work started on a spare thread (core/commands/spare_threads.h) when this is made, and
// waited for when it is taken, as AnsweringWait waits: what the window can read while it does
// something else (its start folder, while its controls are made). Destroyed untaken, it waits
// for the work.
template <typename Result>
class AnsweringTask {
  public:
    template <typename Work>
    explicit AnsweringTask(Work work) : state_(std::make_unique<State>()) {
        task_ = OnSpareThread([state = state_.get(), work = std::move(work)]() mutable {
            state->result.emplace(work());
            state->end.Done();
        });
    }
    AnsweringTask(const AnsweringTask&) = delete;
    AnsweringTask& operator=(const AnsweringTask&) = delete;
    ~AnsweringTask() = default;

    // Once.
    [[nodiscard]] Result Take() {
        state_->end.Wait(answering_wait::QuietLeftMs());
        task_.wait();
        return std::move(*state_->result);
    }

  private:
    struct State {
        std::optional<Result> result;
        answering_wait::WorkEnd end;
    };
    std::unique_ptr<State> state_;
    SpareTask<void> task_;  // last: its end waits for the work, which uses state_
};

// The work runs on a spare thread: a short wait costs no thread's start.
template <typename Work>
[[nodiscard]] auto AnsweringWait(Work work) -> decltype(work()) {
    return AnsweringTask<decltype(work())>(std::move(work)).Take();
}

// What a million files leave behind (their paths, a change's record) freed on the worker thread
// while the window answers, rather than for a tenth of a second on the window's.
template <typename Value>
void DropAnswering(Value&& value) {
    (void)AnsweringWait([dropped = std::forward<Value>(value)]() mutable {
        [[maybe_unused]] const auto gone = std::move(dropped);
        return true;
    });
}

namespace answering_wait {
// So many files are made or freed in a millisecond or two: on the window's thread itself, where
// handing them to another thread and waking it would cost more than the work.
inline constexpr std::size_t kFewFiles = 10'000;
}  // namespace answering_wait

// The same, for what `files` files leave: freed in place where they are few.
template <typename Value>
void DropAnswering(Value&& value, std::size_t files) {
    if (files > answering_wait::kFewFiles) return DropAnswering(std::forward<Value>(value));
    [[maybe_unused]] const auto gone = std::forward<Value>(value);
}

}  // namespace tavorel
