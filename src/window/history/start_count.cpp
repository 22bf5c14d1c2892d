/*
 * Counts, on a worker thread, the files each interrupted change wrote, storing each result in
 * changes_. The worker alone uses that vector until done_ is set; the release store and acquire
 * loads then hand it to Take.
 */
#include "history/start_count.h"

#include <utility>

#include "core/history/history_undo.h"

namespace tavorel {

StartCount::StartCount(std::vector<Counted> changes, std::unique_ptr<FileSystem> reader,
                       std::function<void()> done)
    : changes_(std::move(changes)), reader_(std::move(reader)) {
    thread_ = std::thread([this, done = std::move(done)] {
        for (Counted& counted : changes_) {
            counted.untold.written =
                WrittenFiles(counted.untold.change, counted.records, *reader_, &stop_);
            // Leaving here keeps done_ false, so a count cut short is never published.
            if (stop_.load(std::memory_order_relaxed)) return;
            // What a million records hold is freed here rather than on the window's thread.
            std::vector<PassRecord>().swap(counted.records);
        }
        done_.store(true, std::memory_order_release);
        done_.notify_all();
        done();
    });
}

StartCount::~StartCount() {
    stop_.store(true, std::memory_order_relaxed);
    // The worker uses the members through `this`, so it must end before they are destroyed.
    if (thread_.joinable()) thread_.join();
}

void StartCount::Wait() { done_.wait(false, std::memory_order_acquire); }

std::vector<UntoldChange> StartCount::Take() {
    // Blocks if called early; a second call returns an empty vector.
    Wait();
    std::vector<UntoldChange> untold;
    untold.reserve(changes_.size());
    for (Counted& counted : changes_) untold.push_back(std::move(counted.untold));
    changes_.clear();
    return untold;
}

}  // namespace tavorel
