#include "core/commands/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "core/commands/spare_threads.h"

namespace tavorel {
namespace {

// Set in a run's next item once it is stopped: a stretch counted out after it is none.
constexpr std::size_t kStopped = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

class Serving : public spare_threads::Work {
  public:
    explicit Serving(std::function<void()> serve) : serve_(std::move(serve)) {}
    void Run() override { serve_(); }

  private:
    std::function<void()> serve_;
};

}  // namespace

// One run: a thread that wakes late for it finds nothing left to take, and the next run is
// another one, so that no run waits for every thread to have looked.
struct WorkerPool::Run {
    Run(std::size_t count, std::size_t stretch, Work work)
        : count(count), stretch(std::max<std::size_t>(stretch, 1)), work(std::move(work)) {}
    const std::size_t count;
    const std::size_t stretch;
    const Work work;
    std::atomic<std::size_t> next{0};  // kStopped once stopped
    std::atomic<std::size_t> finished{0};
    std::atomic<std::size_t> handedAtStop{0};
    std::atomic<bool> stopped{false};

    [[nodiscard]] std::size_t Handed() const {
        return stopped.load() ? handedAtStop.load() : count;
    }
    [[nodiscard]] bool Ended() const { return finished.load() == Handed(); }
};

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable started;
    std::condition_variable ended;
    // Guarded by mutex: the run the threads are to take, its number, the pool's end.
    std::shared_ptr<Run> run;
    std::size_t number = 0;
    bool closing = false;
};

WorkerPool::WorkerPool(std::size_t threads) : threads_(threads), state_(std::make_shared<State>()) {
    for (std::size_t worker = 0; worker < threads; ++worker) {
        spare_threads::Run(
            std::make_unique<Serving>([state = state_, worker] { Serve(state, worker); }));
    }
}

WorkerPool::~WorkerPool() {
    const std::lock_guard lock(state_->mutex);
    state_->closing = true;
    state_->run.reset();
    state_->started.notify_all();
}

void WorkerPool::Start(std::size_t count, std::size_t stretch, Work work) {
    run_ = std::make_shared<Run>(count, stretch, std::move(work));
    {
        const std::lock_guard lock(state_->mutex);
        state_->run = run_;
        ++state_->number;
    }
    state_->started.notify_all();
}

bool WorkerPool::Help(std::chrono::steady_clock::time_point until, std::size_t stretch) {
    return Take(*state_, *run_, threads_, stretch == 0 ? run_->stretch : stretch, until);
}

void WorkerPool::Stop() {
    Run& run = *run_;
    if (run.stopped.load()) return;
    run.handedAtStop.store(std::min(run.next.fetch_or(kStopped) & ~kStopped, run.count));
    run.stopped.store(true);
    const std::lock_guard lock(state_->mutex);
    state_->ended.notify_all();
}

bool WorkerPool::WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock lock(state_->mutex);
    return state_->ended.wait_for(lock, wait, [this] { return run_->Ended(); });
}

std::size_t WorkerPool::Finished() const { return run_->finished.load(); }

std::size_t WorkerPool::Handed() const { return run_->Handed(); }

bool WorkerPool::Take(State& state, Run& run, std::size_t worker, std::size_t stretch,
                      std::chrono::steady_clock::time_point until) {
    while (true) {
        const std::size_t first = run.next.fetch_add(stretch);
        // A stretch once counted out is always done: the items done are the first ones.
        if ((first & kStopped) != 0 || first >= run.count) return true;
        const std::size_t end = std::min(run.count, first + stretch);
        for (std::size_t item = first; item < end; ++item) run.work(worker, item);
        run.finished.fetch_add(end - first);
        if (run.Ended()) {
            const std::lock_guard lock(state.mutex);
            state.ended.notify_all();
        }
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

void WorkerPool::Serve(const std::shared_ptr<State>& shared, std::size_t worker) {
    State& state = *shared;
    std::size_t served = 0;
    std::unique_lock lock(state.mutex);
    while (true) {
        state.started.wait(lock, [&] { return state.closing || state.number != served; });
        if (state.closing) return;
        served = state.number;
        const std::shared_ptr<Run> run = state.run;
        lock.unlock();
        (void)Take(state, *run, worker, run->stretch, std::chrono::steady_clock::time_point::max());
        lock.lock();
    }
}

}  // namespace tavorel
