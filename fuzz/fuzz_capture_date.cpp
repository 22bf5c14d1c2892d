// The photo and film date reader over any bytes: exiv2 and libavformat, through our bounded
// inputs, never crash, hang or give an impossible date; and the EXIF date texts, whatever they
// hold, give a real date or none.

#include <cstdint>
#include <span>
#include <string>

#include "core/capture_date.h"
#include "fuzz_check.h"
#include "media_capture_date_reader.h"

namespace tavorel::fuzz {
namespace {

void CheckDate(const std::optional<CaptureDate>& date) {
    if (!date) return;
    if (const auto* wallClock = std::get_if<CapturedAtWallClock>(&*date)) {
        Check(IsValidDateTime(wallClock->local), "a wall-clock date that does not exist");
        Check(SystemTimeToFileTime(SystemTimeFromDateTime(wallClock->local)).has_value(),
              "a wall-clock date outside the file-time range");
    } else {
        Check(FileTimeToSystemTime(std::get<CapturedAtInstant>(*date).utc).has_value(),
              "an instant past the end of the calendar");
    }
}

void AnyFile(const std::uint8_t* bytes, std::size_t size) {
    static const MediaCaptureDateReader reader;
    CheckDate(reader.ReadBytes(std::as_bytes(std::span(bytes, size))));
}

void AnyExifTexts(FuzzedDataProvider& data) {
    const std::string dateTime = data.ConsumeRandomLengthString(24);
    const std::string offset = data.ConsumeRemainingBytesAsString();
    CheckDate(CaptureDateFromExif(dateTime, offset));
    CheckDate(CaptureDateFromUtcText(dateTime));
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Most inputs go to the libraries whole, the seeds' first byte included: a text starts
    // with a byte no picture or film does.
    if (size > 0 && bytes[0] == '#') {
        FuzzedDataProvider data(bytes + 1, size - 1);
        tavorel::fuzz::AnyExifTexts(data);
    } else {
        tavorel::fuzz::AnyFile(bytes, size);
    }
    return 0;
}
