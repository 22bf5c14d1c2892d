#pragma once

// The service that reads a photo's or a film's own date. Abstract so that the window's tests
// can give files any date, and so that the metadata libraries stay out of the core.
// Threads: another thread than the window's may read (the preview reads on its own); a reading
// keeps nothing for the next, and what the libraries set up once is set up under a once flag.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/time/capture_date.h"

namespace tavorel {

class CaptureDateReader {
  public:
    virtual ~CaptureDateReader() = default;

    // Reads only: the file is never opened for writing. A file without such a date, damaged,
    // hostile, too large or too slow to read gives nullopt, never anything else.
    [[nodiscard]] virtual std::optional<CaptureDate> ReadFile(const std::string& path) const = 0;
    // The same over a file's bytes already in memory.
    [[nodiscard]] virtual std::optional<CaptureDate> ReadBytes(
        std::span<const std::byte> bytes) const = 0;
};

}  // namespace tavorel
