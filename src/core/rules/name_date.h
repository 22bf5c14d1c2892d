#pragma once

// The date and time written in a file's name, as cameras, phones and people write them:
//   IMG_20190714_091500.jpg, VID_20190714_091500.mp4, PXL_20190714_091500123.jpg
//   2019-07-14 09.15.00.mp4, Screenshot_2019-07-14-09-15-00.png,
//   Capture d’écran 2019-07-14 à 09.15.00.png
//   IMG-20190714-WA0001.jpg (a date only), Scan 14-07-2019.pdf (year last)
// Year-first forms read the same everywhere. A year-last date is read in the order the user's
// regional settings write dates, and only when swapping its day and month could not give
// another date: 14-07-2019 is 14 July for a French user, 07-08-2019 could be two dates and is
// ambiguous, as is a name holding two different dates. A time is taken only in the same block
// as its date; a date alone is read as midnight. Years run from 1900 to 2099: further out, a
// run of digits is more likely a counter than a date.

#include <string_view>

#include "core/regional/regional.h"
#include "core/time/date_time.h"

namespace tavorel {

enum class NameDateKind { None, Found, Ambiguous };

struct NameDate {
    NameDateKind kind = NameDateKind::None;
    DateTime value{};  // local, when found
    int milliseconds = 0;
    bool hasTime = false;
};

[[nodiscard]] NameDate ReadNameDate(std::string_view name, DateOrder order);

}  // namespace tavorel
