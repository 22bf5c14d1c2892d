#pragma once

#include <optional>
#include <string>

namespace tavorel::testing {

// Sets TZ for the test's duration and puts back what the process had.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace tavorel::testing
