#pragma once

// What both capture-date fuzzers ask of any date they are given: one that exists.

#include <optional>
#include <variant>

#include "core/time/capture_date.h"
#include "core/time/date_time.h"
#include "core/time/file_time.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {

inline void CheckCaptureDate(const std::optional<CaptureDate>& date) {
    if (!date) return;
    if (const auto* wallClock = std::get_if<CapturedAtWallClock>(&*date)) {
        Check(IsValidDateTime(wallClock->local) && wallClock->local.year >= 1,
              "a wall-clock date that does not exist");
    } else {
        Check(FileTimeToSystemTime(std::get<CapturedAtInstant>(*date).utc).has_value(),
              "an instant past the end of the calendar");
    }
}

}  // namespace tavorel::fuzz
