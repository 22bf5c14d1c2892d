#pragma once

// A few threads that go over numbered items together: the items are handed out in stretches of
// consecutive ones, each to the first thread free, in the order of the items, so that the items
// handed out are always the first ones. A run is started, waited for while the caller keeps
// answering (or helped by the caller, who then takes stretches too), and may be stopped between
// two stretches. A run has ended once its items handed out are done, whether or not every thread
// has woken to look: a thread that the scheduler leaves waiting keeps no run waiting. Its threads
// are spare ones (spare_threads.h), taken for the pool's life and given back as they wake after
// its end.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace tavorel {

class WorkerPool {
  public:
    // The item's number, and which of the pool's threads (0 to threads() - 1, and threads() for
    // the caller where it helps) does it.
    using Work = std::function<void(std::size_t worker, std::size_t item)>;

    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    [[nodiscard]] std::size_t threads() const { return threads_; }

    // Items 0 to count - 1, `stretch` at a time; returns at once. One run at a time: the one
    // before has ended.
    void Start(std::size_t count, std::size_t stretch, Work work);
    // The caller takes stretches itself, as worker threads(), until none is left to hand out or
    // `until` has passed; true once none is left. Its stretches are `stretch` items long where
    // given: a caller that must answer soon takes them one at a time, whatever a file costs.
    [[nodiscard]] bool Help(std::chrono::steady_clock::time_point until, std::size_t stretch = 0);
    // No item is handed out after this one call; those handed out are finished all the same.
    void Stop();
    // True once the run has ended: every item handed out is finished.
    [[nodiscard]] bool WaitFor(std::chrono::milliseconds wait);
    // The run's items finished so far.
    [[nodiscard]] std::size_t Finished() const;
    // Once the run has ended: how many items were handed out, the first ones; all of them
    // unless it was stopped.
    [[nodiscard]] std::size_t Handed() const;

  private:
    struct Run;
    // Shared with the threads, which may leave it after the pool has gone.
    struct State;
    static void Serve(const std::shared_ptr<State>& state, std::size_t worker);
    // Stretches of `run`, `stretch` items long, done as `worker` until none is left or `until`
    // has passed; true once none is left.
    static bool Take(State& state, Run& run, std::size_t worker, std::size_t stretch,
                     std::chrono::steady_clock::time_point until);

    std::size_t threads_;
    std::shared_ptr<State> state_;
    std::shared_ptr<Run> run_;  // the caller's current run
};

}  // namespace tavorel
