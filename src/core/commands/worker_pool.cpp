#include "core/commands/worker_pool.h"

#include <algorithm>
#include <utility>

namespace tavorel {

WorkerPool::WorkerPool(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t worker = 0; worker < threads; ++worker) {
        threads_.emplace_back([this, worker] { Serve(worker); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    started_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Start(std::size_t count, std::size_t stretch, Work work) {
    {
        const std::lock_guard lock(mutex_);
        count_ = count;
        stretch_ = std::max<std::size_t>(stretch, 1);
        work_ = std::move(work);
        next_.store(0);
        finished_.store(0);
        stopped_.store(false);
        busy_ = threads_.size();
        ++run_;
    }
    started_.notify_all();
}

void WorkerPool::Stop() { stopped_.store(true); }

bool WorkerPool::WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, wait, [this] { return busy_ == 0; });
}

std::size_t WorkerPool::Handed() const { return std::min(next_.load(), count_); }

void WorkerPool::Serve(std::size_t worker) {
    std::size_t served = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        started_.wait(lock, [&] { return closing_ || run_ != served; });
        if (closing_) return;
        served = run_;
        lock.unlock();
        // A stretch once counted out is always done: the items done are the first ones.
        while (!stopped_.load()) {
            const std::size_t first = next_.fetch_add(stretch_);
            if (first >= count_) break;
            const std::size_t end = std::min(count_, first + stretch_);
            for (std::size_t item = first; item < end; ++item) work_(worker, item);
            finished_.fetch_add(end - first);
        }
        lock.lock();
        if (--busy_ == 0) ended_.notify_all();
    }
}

}  // namespace tavorel
