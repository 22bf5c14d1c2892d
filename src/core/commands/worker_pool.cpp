#include "core/commands/worker_pool.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/commands/spare_threads.h"

namespace tavorel {

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable started;
    std::condition_variable ended;
    // Guarded by mutex: the run's number, its threads still at work, the pool's end.
    std::size_t run = 0;
    std::size_t busy = 0;
    bool closing = false;
    // Set under mutex before a run starts, read by the threads once they see it.
    std::size_t count = 0;
    std::size_t stretch = 1;
    Work work;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    std::atomic<bool> stopped{false};
};

namespace {

class Serving : public spare_threads::Work {
  public:
    explicit Serving(std::function<void()> serve) : serve_(std::move(serve)) {}
    void Run() override { serve_(); }

  private:
    std::function<void()> serve_;
};

}  // namespace

WorkerPool::WorkerPool(std::size_t threads) : threads_(threads), state_(std::make_shared<State>()) {
    for (std::size_t worker = 0; worker < threads; ++worker) {
        spare_threads::Run(
            std::make_unique<Serving>([state = state_, worker] { Serve(state, worker); }));
    }
}

WorkerPool::~WorkerPool() {
    std::unique_lock lock(state_->mutex);
    // The run's work refers to what its caller lent it.
    state_->ended.wait(lock, [this] { return state_->busy == 0; });
    state_->closing = true;
    state_->work = nullptr;
    state_->started.notify_all();
}

void WorkerPool::Start(std::size_t count, std::size_t stretch, Work work) {
    State& state = *state_;
    {
        const std::lock_guard lock(state.mutex);
        state.count = count;
        state.stretch = std::max<std::size_t>(stretch, 1);
        state.work = std::move(work);
        state.next.store(0);
        state.finished.store(0);
        state.stopped.store(false);
        state.busy = threads_;
        ++state.run;
    }
    state.started.notify_all();
}

void WorkerPool::Stop() { state_->stopped.store(true); }

bool WorkerPool::WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock lock(state_->mutex);
    return state_->ended.wait_for(lock, wait, [this] { return state_->busy == 0; });
}

std::size_t WorkerPool::Finished() const { return state_->finished.load(); }

std::size_t WorkerPool::Handed() const { return std::min(state_->next.load(), state_->count); }

void WorkerPool::Serve(const std::shared_ptr<State>& shared, std::size_t worker) {
    State& state = *shared;
    std::size_t served = 0;
    std::unique_lock lock(state.mutex);
    while (true) {
        state.started.wait(lock, [&] { return state.closing || state.run != served; });
        if (state.closing) return;
        served = state.run;
        lock.unlock();
        // A stretch once counted out is always done: the items done are the first ones.
        while (!state.stopped.load()) {
            const std::size_t first = state.next.fetch_add(state.stretch);
            if (first >= state.count) break;
            const std::size_t end = std::min(state.count, first + state.stretch);
            for (std::size_t item = first; item < end; ++item) state.work(worker, item);
            state.finished.fetch_add(end - first);
        }
        lock.lock();
        if (--state.busy == 0) state.ended.notify_all();
    }
}

}  // namespace tavorel
