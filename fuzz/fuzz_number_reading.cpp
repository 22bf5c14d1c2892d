// The two number readings against the standard library's: whole numbers exactly when the text
// is one, leading numbers that stop at the first non-digit and saturate instead of overflowing.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/number_reading.h"
#include "fuzz_check.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutBlanksBefore(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

struct Parsed {
    long long value = 0;
    std::size_t used = 0;  // characters of the number, sign included; 0 when there is none
    bool outOfRange = false;
    bool negative = false;
};

Parsed ParseLeading(std::string_view text) {
    Parsed p;
    std::size_t signLength = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        p.negative = text.front() == '-';
        signLength = 1;
    }
    // from_chars takes a minus but not a plus; give it the digits with the minus only.
    std::string digits = p.negative ? "-" : "";
    std::size_t i = signLength;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits.push_back(text[i++]);
    if (i == signLength) return p;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), p.value);
    (void)end;
    p.outOfRange = error == std::errc::result_out_of_range;
    p.used = i;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using tavorel::fuzz::Check;
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    const std::string_view start = WithoutBlanksBefore(text);
    const Parsed leading = ParseLeading(start);
    const long long readLeading = tavorel::ReadLeadingNumber(text);
    if (leading.used == 0) {
        Check(readLeading == 0, "a text without a leading number did not read as 0");
    } else if (leading.outOfRange) {
        const long long saturated = leading.negative ? std::numeric_limits<long long>::min()
                                                     : std::numeric_limits<long long>::max();
        Check(readLeading == saturated, "a leading number too large did not saturate");
    } else {
        Check(readLeading == leading.value, "a leading number read differently");
    }

    std::string_view rest = start.substr(leading.used);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    const bool isWhole = leading.used > 0 && rest.empty() && !leading.outOfRange;
    const auto whole = tavorel::ReadWholeNumber(text);
    Check(whole.has_value() == isWhole,
          isWhole ? "a whole number was refused" : "a text that is not a whole number was read");
    if (whole) Check(*whole == leading.value, "a whole number read differently");
    return 0;
}
