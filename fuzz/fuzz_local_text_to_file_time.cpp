// Local texts to UTC file times in zones of any offset: a time given is on a whole second, and
// shown back in the same zone it has the fields that were typed; one refused lies outside the
// file-time range or does not read.

#include <cstdint>
#include <string>

#include "core/regional/date_time_reading.h"
#include "core/regional/french_regional.h"
#include "core/regional/local_text_to_file_time.h"
#include "core/time/fixed_offset_time_zone.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

std::string TypedText(FuzzedDataProvider& data, const Regional& regional) {
    if (data.ConsumeBool()) return data.ConsumeRandomLengthString(40);
    const DateTime v = AnyDateTime(data, 1, 9999);
    return regional.BoxDate(v) + " " + regional.BoxTime(v);
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace tavorel;
    using namespace tavorel::fuzz;
    FuzzedDataProvider data(bytes, size);
    // Real zones lie within a day of UTC; any offset at all must still never give a wrong time.
    const int minutesEast = data.ConsumeBool() ? data.ConsumeIntegralInRange(-26 * 60, 26 * 60)
                                               : data.ConsumeIntegral<int>();
    const FixedOffsetTimeZone zone(minutesEast);
    const FrenchRegional regional;
    const std::string text = TypedText(data, regional);

    const auto utc = LocalTextToFileTime(text, regional, zone);
    const auto typed = ReadDateTime(regional.Rules(), text);
    if (!utc) {
        // Refused: either it does not read, or it falls outside the range in this zone.
        if (typed && typed->year >= 1602 && typed->year <= 9998 && minutesEast >= -26 * 60 &&
            minutesEast <= 26 * 60) {
            Broken("a readable date-time well inside the file-time range was refused");
        }
        return 0;
    }
    Check(typed.has_value(), "a text that does not read gave a file time");
    Check(Ticks(*utc) % kTicksPerSecond == 0, "a file time not on a whole second");
    const auto shown = FileTimeToSystemTime(zone.UtcToLocal(*utc));
    Check(shown.has_value(), "a file time given could not be shown back");
    Check(shown->wMilliseconds == 0, "milliseconds in a file time given");
    Check(DateTimeFromSystemTime(*shown) == *typed, "shown back, the fields are not those typed");
    Check(shown->wDayOfWeek == DayOfWeek(typed->year, typed->month, typed->day),
          "shown back, the day of the week is wrong");
    return 0;
}
