#include "core/text/number_reading.h"

#include <limits>

namespace tavorel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the digits at the start of `text` into a magnitude that saturates at `limit`.
// Returns how many digits were read.
std::size_t ReadDigits(std::string_view text, unsigned long long limit, unsigned long long& value,
                       bool& overflow) {
    value = 0;
    overflow = false;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<unsigned long long>(text[i] - '0');
        if (value > (limit - digit) / 10) {
            overflow = true;
            value = limit;
        } else if (!overflow) {
            value = value * 10 + digit;
        }
    }
    return i;
}

constexpr unsigned long long kMaxMagnitude = std::numeric_limits<long long>::max();
// The magnitude of the smallest long long, one more than the largest.
constexpr unsigned long long kMinMagnitude = kMaxMagnitude + 1;

long long Signed(unsigned long long magnitude, bool negative) {
    if (!negative) return static_cast<long long>(magnitude);
    if (magnitude == kMinMagnitude) return std::numeric_limits<long long>::min();
    return -static_cast<long long>(magnitude);
}

// A sign, then the digits at the start of `text`, which loses both; the magnitude saturates at
// the limit of the sign read.
struct SignedDigits {
    bool negative = false;
    unsigned long long magnitude = 0;
    std::size_t digits = 0;
    bool overflow = false;
};

SignedDigits ReadSignedDigits(std::string_view& text) {
    SignedDigits read;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        read.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    read.digits = ReadDigits(text, read.negative ? kMinMagnitude : kMaxMagnitude, read.magnitude,
                             read.overflow);
    text.remove_prefix(read.digits);
    return read;
}

}  // namespace

std::optional<long long> ReadWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    const SignedDigits read = ReadSignedDigits(text);
    if (read.digits == 0 || !text.empty() || read.overflow) return std::nullopt;
    return Signed(read.magnitude, read.negative);
}

long long ReadLeadingNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    const SignedDigits read = ReadSignedDigits(text);
    return Signed(read.magnitude, read.negative);
}

}  // namespace tavorel
