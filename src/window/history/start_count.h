#pragma once

// The count, at the start, of how many files each change cut short wrote: each of its files is
// read (20,000 of them maybe, at most a millisecond each under Wine), over a few threads and
// off the window's, which takes the user's input meanwhile.
//
// Thread contract: made on the window's thread with everything the count needs (the changes'
// records, read from the history beforehand, and a file system of the count's own); the count
// touches nothing else, neither the history nor the window. `done` is called on the count's
// thread once the counts are known (never where the count was stopped); it only hands word to
// the window's thread. Destroyed, the count is stopped and waited for.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/commands/folder_pass.h"
#include "core/history/history.h"
#include "core/services/file_system.h"

namespace tavorel {

// A change cut short that the user was not told of, with, of an undo, the change it was taking
// back.
struct UntoldChange {
    ChangeSummary change;
    std::optional<ChangeSummary> takenBack;
    // How many of its files it wrote, once counted.
    std::size_t written = 0;
};

class StartCount {
  public:
    struct Counted {
        UntoldChange untold;
        std::vector<PassRecord> records;
    };
    StartCount(std::vector<Counted> changes, std::unique_ptr<FileSystem> reader,
               std::function<void()> done);
    StartCount(const StartCount&) = delete;
    StartCount& operator=(const StartCount&) = delete;
    ~StartCount();

    [[nodiscard]] bool Done() const { return done_.load(std::memory_order_acquire); }
    // Until the counts are known; from any thread, as long as the count is not destroyed.
    void Wait();
    // Once Done: the changes with their counts.
    [[nodiscard]] std::vector<UntoldChange> Take();

  private:
    std::vector<Counted> changes_;
    std::unique_ptr<FileSystem> reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;  // last: it uses all the above
};

}  // namespace tavorel
