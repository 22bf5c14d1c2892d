#include "core/commands/spare_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tavorel::spare_threads {
namespace {

// Enough for a pass's writers, its reading ahead and its journal's task at once; a thread
// beyond them ends with its work, and one left waiting this long ends too.
#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer loses track of a thread that waits while the process forks (the window's
// tests start programs through QProcess) and then takes the work handed to it later for a race
// with what its caller wrote before: under it, every thread ends with its work.
constexpr std::size_t kMostWaiting = 0;
#else
constexpr std::size_t kMostWaiting = 16;
#endif
constexpr std::chrono::seconds kKeptFor{30};

// Where a waiting thread is handed its next work: on its own stack while it waits.
struct Slot {
    std::condition_variable wake;
    std::unique_ptr<Work> work;
};

struct Threads {
    std::mutex mutex;
    // The one that waited least is woken first.
    std::vector<Slot*> waiting;
};

// Never destroyed: a thread may still be waiting on it as the program ends. Atomic: a forked
// child puts a list of its own in its place, where the parent's threads had read it.
std::atomic<Threads*>& KeptPointer() {
    static std::atomic<Threads*> threads{new Threads};
    return threads;
}
Threads& Kept() { return *KeptPointer().load(std::memory_order_acquire); }

void Serve(std::unique_ptr<Work> work) {
    Threads& threads = Kept();
    Slot slot;
    while (work) {
        work->Run();
        work.reset();
        std::unique_lock lock(threads.mutex);
        if (threads.waiting.size() >= kMostWaiting) return;
        threads.waiting.push_back(&slot);
        if (!slot.wake.wait_for(lock, kKeptFor, [&slot] { return slot.work != nullptr; })) {
            std::erase(threads.waiting, &slot);
            return;
        }
        work = std::move(slot.work);
    }
}

}  // namespace

void Run(std::unique_ptr<Work> work) {
    Threads& threads = Kept();
    {
        const std::lock_guard lock(threads.mutex);
        if (!threads.waiting.empty()) {
            Slot* slot = threads.waiting.back();
            threads.waiting.pop_back();
            slot->work = std::move(work);
            // Under the lock: the slot is on the stack of a thread that may end once it sees
            // its work and has done it.
            slot->wake.notify_one();
            return;
        }
    }
    std::thread(Serve, std::move(work)).detach();
}

std::size_t Waiting() {
    Threads& threads = Kept();
    const std::lock_guard lock(threads.mutex);
    return threads.waiting.size();
}

void ForgetAfterFork() {
    // The old ones are left as they are: a parent's thread may have held their lock as the
    // process forked, and no one here would ever let it go.
    KeptPointer().store(new Threads, std::memory_order_release);
}

}  // namespace tavorel::spare_threads
