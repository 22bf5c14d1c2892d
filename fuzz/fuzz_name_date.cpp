// The date in a file's name, under any name and any date order: it never gives a date that
// does not exist, a year outside the ones it reads or a zone no place keeps; and a camera's
// name built from a real date and time, with any words after it, reads back as that date.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/rules/name_date.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

DateOrder AnyOrder(FuzzedDataProvider& data) {
    return data.PickValueInArray(
        {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay});
}

void AnyName(FuzzedDataProvider& data) {
    const DateOrder order = AnyOrder(data);
    const std::string name = data.ConsumeRemainingBytesAsString();
    const NameDate date = ReadNameDate(name, order);
    if (date.kind != NameDateKind::Found) return;
    Check(IsValidDateTime(date.value), "a name gave a date that does not exist");
    Check(date.value.year >= 1900 && date.value.year <= 2099, "a name gave a year it never reads");
    Check(date.milliseconds >= 0 && date.milliseconds <= 999, "milliseconds beyond a second");
    Check(date.hasTime || IsMidnight(date.value), "a date alone that is not midnight");
    Check(date.hasTime || !date.eastOfUtc, "a zone without a time");
    if (date.eastOfUtc) {
        Check(
            *date.eastOfUtc >= -14 * 60 && *date.eastOfUtc <= 14 * 60 && *date.eastOfUtc % 15 == 0,
            "a zone no place keeps");
    }
}

// Words after the time hold no digit, and no capital that could be read as a zone.
std::string AnyWords(FuzzedDataProvider& data) {
    std::string words;
    const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, 16);
    for (std::size_t i = 0; i < length; ++i) {
        words += data.PickValueInArray({'a', 'm', 'p', 'j', 'g', '.', ' ', '_', '(', ')'});
    }
    return words;
}

void CameraName(FuzzedDataProvider& data) {
    const DateTime taken = AnyDateTime(data, 1900, 2099);
    const DateOrder order = AnyOrder(data);
    char written[32];
    std::snprintf(written, sizeof written, "IMG_%04d%02d%02d_%02d%02d%02d", taken.year, taken.month,
                  taken.day, taken.hour, taken.minute, taken.second);
    const NameDate date = ReadNameDate(written + AnyWords(data), order);
    Check(
        date.kind == NameDateKind::Found && date.value == taken && date.hasTime && !date.eastOfUtc,
        "a camera's name did not read back as its date");
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool()) {
        tavorel::fuzz::CameraName(data);
    } else {
        tavorel::fuzz::AnyName(data);
    }
    return 0;
}
