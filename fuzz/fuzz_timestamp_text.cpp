// The display texts under any regional formats and names: the pieces cut from a timestamp's
// default text always fit their boxes (10 and 8 characters), never split a character, and the
// summary line is exactly label, long date, two blanks and the time box.

#include <cstdint>
#include <string>

#include "core/regional/summary_line.h"
#include "core/regional/timestamp_text.h"
#include "core/text/utf8_text.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

// The years a file time can hold, whatever the reader accepts.
DateTime AnyTimestamp(FuzzedDataProvider& data) { return AnyDateTime(data, 1601, 30827); }

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace tavorel;
    using namespace tavorel::fuzz;
    FuzzedDataProvider data(bytes, size);
    const PatternRegional regional(ArbitraryPatterns(data));
    const DateTime timestamp = AnyTimestamp(data);

    const std::string whole = DefaultText(regional, timestamp);
    const TimestampTexts pieces = SplitTimestampText(regional, timestamp);
    Check(CharacterCount(pieces.date) <= 10, "a date piece longer than its box");
    Check(CharacterCount(pieces.time) <= 8, "a time piece longer than its box");
    Check(whole.starts_with(pieces.date), "the date piece is not the start of the default text");
    if (CharacterCount(whole) > 10) {
        Check(EndsWith(whole, pieces.time), "the time piece is not the end of the default text");
    } else {
        Check(pieces.time == "00:00:00", "a text without a time did not give 00:00:00");
    }

    const std::string_view label =
        data.PickValueInArray({kCreationLabel, kLastWriteLabel, kLastAccessLabel});
    const std::string dateBox = data.ConsumeBool() ? pieces.date : SmallText(data, 10);
    const std::string timeBox = data.ConsumeBool() ? pieces.time : SmallText(data, 8);
    const std::string line = SummaryLine(regional, label, dateBox, timeBox);
    const std::string longDate = LongDateOfText(regional, dateBox);
    Check(line == std::string(label) + longDate + "  " + timeBox,
          "the summary line is not label, long date, two blanks and the time box");
    return 0;
}
