#pragma once

// The date and time written in a file's name, as cameras, phones, messengers, screen-capture
// tools and people write them:
//   IMG_20190714_091500.jpg, VID_20190714_091500.mp4, PXL_20190714_091500123.jpg,
//   WP_20190714_09_15_00_Pro.jpg, 20190714T091500Z.jpg, 20190714T091500+0200.jpg,
//   Skype_Picture_2019_07_14T09_15_00_570Z.jpg, GMT20190714-091500_Recording.mp4 (UTC)
//   2019-07-14 09.15.00.mp4, Screenshot_2019-07-14-09-15-00.png, signal-2019-07-14-091500.jpeg,
//   Screenshot 2019-07-14 091500.png, IMG_2019.07.14_091500.jpg,
//   Capture d’écran 2019-07-14 à 09.15.00.png, Screen Shot 2019-07-14 at 9.15.00 PM.png,
//   IMG-20190714-WA0001.jpg (a date only), Scan 14-07-2019.pdf (year last)
// and times without their seconds (then 0): 2019-07-14 09-15.jpg, IMG_20190714_0915.jpg,
// 20190714-0915.mp4, Réunion 2019-07-14 9h15.m4a, 2019-07-14 at 9.15 PM.png; four digits after
// a date written with separators are a counter or a number (Scan 2019-07-14 0001.pdf), no time.
// Year-first forms read the same everywhere. A year-last date is read in the order the user's
// regional settings write dates, and only when swapping its day and month could not give
// another date: 14-07-2019 is 14 July for a French user, 07-08-2019 could be two dates and is
// ambiguous, as is a name holding two different dates (the same day written twice, once with
// its time, is one date). A time is taken only right after its date; a date alone is read as
// midnight, but a date followed by a time that cannot exist (25:00:00) gives no date at all,
// since its midnight would be a guess; only four digits that make no time (IMG_20190714_0099,
// a counter) leave the date alone. Years run from 1900 to 2099: further out, a run of
// digits is more likely a counter than a date, and two-digit years are never read.

#include <optional>
#include <string_view>

#include "core/regional/regional.h"
#include "core/time/date_time.h"

namespace tavorel {

enum class NameDateKind { None, Found, Ambiguous };

struct NameDate {
    NameDateKind kind = NameDateKind::None;
    DateTime value{};  // as written: the local time, or the time at `eastOfUtc`
    int milliseconds = 0;
    bool hasTime = false;
    // Minutes east of UTC where the name states its zone ("Z", "+0200"): then the value is
    // that exact instant, not the user's local time.
    std::optional<int> eastOfUtc{};
};

[[nodiscard]] NameDate ReadNameDate(std::string_view name, DateOrder order);

}  // namespace tavorel
