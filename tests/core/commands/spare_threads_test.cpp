#include "core/commands/spare_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/commands/worker_pool.h"

namespace tavorel {
namespace {

using namespace std::chrono_literals;

// Polls `done` for up to two seconds: what the threads do once the caller has its result.
template <typename Check>
bool Eventually(Check done) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Work that waits for other work still gets a thread at once: a pass's journal task waits for
// the reading it started. Twenty pieces of work that each wait for all the others to have
// started would never end on a bounded set of threads.
TEST(SpareThreads, EachWorkGetsAThreadOfItsOwnAtOnce) {
    constexpr int kCount = 20;
    std::mutex mutex;
    std::condition_variable allThere;
    int started = 0;
    std::vector<SpareTask<bool>> tasks;
    for (int i = 0; i < kCount; ++i) {
        tasks.push_back(OnSpareThread([&] {
            std::unique_lock lock(mutex);
            ++started;
            allThere.notify_all();
            return allThere.wait_for(lock, 5s, [&] { return started == kCount; });
        }));
    }
    for (SpareTask<bool>& task : tasks) EXPECT_TRUE(task.get());
}

// Under ThreadSanitizer no thread is kept (spare_threads.cpp says why).
#if defined(__SANITIZE_THREAD__)
constexpr bool kKept = false;
#else
constexpr bool kKept = true;
#endif

TEST(SpareThreads, AThreadWhoseWorkHasEndedWaitsForTheNext) {
    if (!kKept) GTEST_SKIP() << "no thread is kept under ThreadSanitizer";
    OnSpareThread([] {}).wait();
    EXPECT_TRUE(Eventually([] { return spare_threads::Waiting() > 0; }));
}

// As std::async's: the caller may lend the work what it holds until the task's end.
TEST(SpareThreads, ATaskEndsOnlyOnceItsWorkHasEnded) {
    std::atomic<bool> ended = false;
    {
        const SpareTask<void> task = OnSpareThread([&ended] {
            std::this_thread::sleep_for(20ms);
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
    SpareTask<int> replaced = OnSpareThread([&ended] {
        std::this_thread::sleep_for(20ms);
        ended = false;
        return 1;
    });
    replaced = ReadyTask(2);
    EXPECT_FALSE(ended);
    EXPECT_EQ(replaced.get(), 2);
}

// What the work captured is gone by the time its result is given: the caller may then free
// what the captures pointed to.
TEST(SpareThreads, WhatTheWorkCapturedIsDestroyedBeforeItsResult) {
    auto lent = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = lent;
    SpareTask<int> task = OnSpareThread([held = std::move(lent)] { return *held; });
    EXPECT_EQ(task.get(), 7);
    EXPECT_TRUE(watched.expired());
}

TEST(SpareThreads, AFailureOfTheWorkReachesItsResult) {
    SpareTask<int> task = OnSpareThread([]() -> int { throw std::runtime_error("disque plein"); });
    EXPECT_THROW((void)task.get(), std::runtime_error);
}

TEST(WorkerPool, GoesOverEveryItemOnceInEachRun) {
    WorkerPool pool(4);
    for (std::size_t count : {0u, 1u, 63u, 1000u}) {
        std::vector<std::atomic<int>> seen(count);
        pool.Start(count, 64, [&seen](std::size_t, std::size_t item) { ++seen[item]; });
        while (!pool.WaitFor(10ms)) {
        }
        EXPECT_EQ(pool.Handed(), count);
        EXPECT_EQ(pool.Finished(), count);
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], 1) << count << " " << i;
    }
}

// A stop hands out no stretch after it: the items done are exactly the first ones. The workers
// are held past the first thousand items until the stop is made, so that however the threads are
// scheduled the run cannot end before it.
TEST(WorkerPool, AStopLeavesExactlyTheFirstItemsDone) {
    WorkerPool pool(3);
    constexpr std::size_t kCount = 100'000;
    constexpr std::size_t kHeldFrom = 1'000;
    std::vector<std::atomic<bool>> done(kCount);
    std::promise<void> stopped;
    const std::shared_future<void> gate = stopped.get_future().share();
    std::promise<void> reached;
    std::atomic<bool> told{false};
    pool.Start(kCount, 8, [&](std::size_t, std::size_t item) {
        if (item >= kHeldFrom) {
            if (!told.exchange(true)) reached.set_value();
            gate.wait();
        }
        done[item] = true;
    });
    reached.get_future().wait();
    pool.Stop();
    stopped.set_value();
    while (!pool.WaitFor(10ms)) {
    }
    const std::size_t handed = pool.Handed();
    EXPECT_LT(handed, kCount);
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(done[i].load(), i < handed) << i;
}

// The caller takes stretches too, as the pool's last worker: a run whose threads are all held
// elsewhere is still done, each item once, and has ended once the held stretches are.
TEST(WorkerPool, TheCallerHelpsAsItsLastWorker) {
    WorkerPool pool(2);
    std::promise<void> release;
    const std::shared_future<void> held = release.get_future().share();
    std::vector<std::atomic<int>> byWorker(3);
    std::vector<std::atomic<int>> seen(100);
    pool.Start(100, 1, [&](std::size_t worker, std::size_t item) {
        if (worker < 2) held.wait();
        ++byWorker[worker];
        ++seen[item];
    });
    EXPECT_TRUE(pool.Help(std::chrono::steady_clock::time_point::max()));
    release.set_value();
    while (!pool.WaitFor(10ms)) {
    }
    EXPECT_EQ(pool.Finished(), 100u);
    EXPECT_GE(byWorker[2], 98);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << i;
}

// The pool's end waits for no thread to wake: its threads go back to the spare ones as they do,
// and the run's work, which the caller lent, is never called after the end.
TEST(WorkerPool, ItsThreadsAreGivenBackAfterItsEnd) {
    std::atomic<int> calls = 0;
    {
        WorkerPool pool(4);
        pool.Start(256, 1, [&calls](std::size_t, std::size_t) { ++calls; });
        while (!pool.WaitFor(10ms)) {
        }
    }
    EXPECT_EQ(calls, 256);
    if (kKept) {
        EXPECT_TRUE(Eventually([] { return spare_threads::Waiting() >= 4; }));
    }
}

}  // namespace
}  // namespace tavorel
