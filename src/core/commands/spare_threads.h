#pragma once

// Threads kept once their work has ended, for the next: a pass over a thousand files lasts a few
// milliseconds, and starting its dozen threads anew (its reading ahead, its journal's task, its
// writers) took a tenth of them. Each piece of work still gets a thread of its own, at once: one
// that is free, or a new one where none is, so that work that waits for other work never waits
// for a thread. A thread left without work for a while ends.
//
// Thread contract: the work runs on the spare thread and touches only what it is given; the
// caller waits for it (SpareTask's end does, as std::async's future does) before what it lent
// goes. The threads are never joined: a thread without work holds nothing of its caller's.

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavorel {

namespace spare_threads {

class Work {
  public:
    virtual ~Work() = default;
    virtual void Run() = 0;
};

// `work` on a free thread, or on a new one.
void Run(std::unique_ptr<Work> work);

// How many threads are waiting for work now (for the tests).
[[nodiscard]] std::size_t Waiting();

// In a child made by fork (the tests' children): the threads counted as waiting are its
// parent's, which it does not have, and work handed to them would never run; they are
// forgotten, and the next work gets a thread of its own. Only while the child has no other
// thread.
void ForgetAfterFork();

}  // namespace spare_threads

// The result of work given to a spare thread, as a std::future; its end (and an assignment over
// it) waits for the work, as std::async's does.
template <typename Result>
class SpareTask {
  public:
    SpareTask() = default;
    explicit SpareTask(std::future<Result> future) : future_(std::move(future)) {}
    SpareTask(SpareTask&&) noexcept = default;
    SpareTask& operator=(SpareTask&& other) noexcept {
        if (this != &other) {
            Wait();
            future_ = std::move(other.future_);
        }
        return *this;
    }
    SpareTask(const SpareTask&) = delete;
    SpareTask& operator=(const SpareTask&) = delete;
    ~SpareTask() { Wait(); }

    [[nodiscard]] bool valid() const { return future_.valid(); }
    void wait() const { future_.wait(); }
    template <typename Rep, typename Period>
    [[nodiscard]] std::future_status wait_for(const std::chrono::duration<Rep, Period>& d) const {
        return future_.wait_for(d);
    }
    Result get() { return future_.get(); }

  private:
    void Wait() const {
        if (future_.valid()) future_.wait();
    }
    std::future<Result> future_;
};

// Runs `work` on a spare thread. What it captured is destroyed there before its result is
// given, so that whoever waits for the result finds nothing of it still in use.
template <typename Call>
[[nodiscard]] auto OnSpareThread(Call call) -> SpareTask<std::invoke_result_t<Call&>> {
    using Result = std::invoke_result_t<Call&>;
    class Job : public spare_threads::Work {
      public:
        explicit Job(Call call) : call_(std::move(call)) {}
        void Run() override {
            try {
                if constexpr (std::is_void_v<Result>) {
                    (*call_)();
                    call_.reset();
                    promise_.set_value();
                } else {
                    Result result = (*call_)();
                    call_.reset();
                    promise_.set_value(std::move(result));
                }
            } catch (...) {
                call_.reset();
                promise_.set_exception(std::current_exception());
            }
        }
        std::future<Result> Future() { return promise_.get_future(); }

      private:
        std::optional<Call> call_;
        std::promise<Result> promise_;
    };
    auto job = std::make_unique<Job>(std::move(call));
    SpareTask<Result> task(job->Future());
    spare_threads::Run(std::move(job));
    return task;
}

// `value` freed on a spare thread, for none to wait for: what a pass of a million files leaves.
template <typename Value>
void DropOnSpareThread(Value value) {
    class Drop : public spare_threads::Work {
      public:
        explicit Drop(Value value) : value_(std::move(value)) {}
        void Run() override { [[maybe_unused]] const Value gone = std::move(value_); }

      private:
        Value value_;
    };
    spare_threads::Run(std::make_unique<Drop>(std::move(value)));
}

// A result already known, as a SpareTask.
template <typename Result>
[[nodiscard]] SpareTask<Result> ReadyTask(Result result) {
    std::promise<Result> promise;
    promise.set_value(std::move(result));
    return SpareTask<Result>(promise.get_future());
}

}  // namespace tavorel
