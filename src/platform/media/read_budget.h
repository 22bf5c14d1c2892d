#pragma once

// What one file may cost the metadata libraries: so many bytes read and so much time. A hostile
// file can point the libraries at loops or at gigabytes of nothing; the budget stops both at
// the next read the library makes.

#include <chrono>
#include <cstdint>

namespace tavorel::media {

class ReadBudget {
  public:
    ReadBudget(std::uint64_t bytes, std::chrono::steady_clock::duration time)
        : bytesLeft_(bytes), deadline_(std::chrono::steady_clock::now() + time) {}

    // False once the file has cost more than its budget; stays false after. The clock is read
    // at the first read and every 16th after: the libraries read a header a few bytes at a
    // time, and reading the clock at each cost a tenth of a small file's reading.
    [[nodiscard]] bool Spend(std::uint64_t bytes) {
        if (spent_) return false;
        if (bytes > bytesLeft_ ||
            (reads_++ % 16 == 0 && std::chrono::steady_clock::now() > deadline_)) {
            spent_ = true;
            return false;
        }
        bytesLeft_ -= bytes;
        return true;
    }
    // Reads the clock each time: what libavformat asks between reads, to be stopped.
    [[nodiscard]] bool Spent() {
        if (!spent_ && std::chrono::steady_clock::now() > deadline_) spent_ = true;
        return spent_;
    }

  private:
    std::uint64_t bytesLeft_;
    std::chrono::steady_clock::time_point deadline_;
    bool spent_ = false;
    std::uint32_t reads_ = 0;
};

}  // namespace tavorel::media
