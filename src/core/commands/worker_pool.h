#pragma once

// A few threads that go over numbered items together: the items are handed out in stretches of
// consecutive ones, each to the first thread free, in the order of the items, so that the items
// handed out are always the first ones. A run is started, waited for while the caller keeps
// answering, and may be stopped between two stretches. Standard C++ threads, made once and kept
// for the pool's life.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavorel {

class WorkerPool {
  public:
    // The item's number, and which of the pool's threads (0 to threads() - 1) does it.
    using Work = std::function<void(std::size_t worker, std::size_t item)>;

    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    [[nodiscard]] std::size_t threads() const { return threads_.size(); }

    // Items 0 to count - 1, `stretch` at a time; returns at once. One run at a time: the one
    // before has ended.
    void Start(std::size_t count, std::size_t stretch, Work work);
    // No item is handed out after this one call; those handed out are finished all the same.
    void Stop();
    // True once the run has ended: every item handed out is finished.
    [[nodiscard]] bool WaitFor(std::chrono::milliseconds wait);
    // The run's items finished so far.
    [[nodiscard]] std::size_t Finished() const { return finished_.load(); }
    // Once the run has ended: how many items were handed out, the first ones; all of them
    // unless it was stopped.
    [[nodiscard]] std::size_t Handed() const;

  private:
    void Serve(std::size_t worker);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable ended_;
    // Guarded by mutex_: the run's number, its threads still at work, the pool's end.
    std::size_t run_ = 0;
    std::size_t busy_ = 0;
    bool closing_ = false;
    // Set under mutex_ before a run starts, read by the threads once they see it.
    std::size_t count_ = 0;
    std::size_t stretch_ = 1;
    Work work_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> finished_{0};
    std::atomic<bool> stopped_{false};
};

}  // namespace tavorel
