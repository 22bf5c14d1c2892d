// The time-text check against a reading of its own: an accepted text has three pieces that are
// whole numbers no greater than 23, 59 and 59, and every such text is accepted. Places count
// characters, as the boxes show them: a byte that continues a UTF-8 sequence takes no place.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/commands/time_text.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

// Blanks, an optional sign, digits, blanks: the number reading of the boxes.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The two characters from the character at `start`, fewer where the text ends. Stray bytes
// that continue nothing belong to the character before them, or to the first.
std::string_view Characters(std::string_view text, std::size_t start) {
    std::size_t begin = start == 0 ? 0 : text.size();
    std::size_t end = text.size();
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continues(text[i])) continue;
        if (index == start && start != 0) begin = i;
        if (index == start + 2) {
            end = i;
            break;
        }
        ++index;
    }
    return begin >= end ? std::string_view{} : text.substr(begin, end - begin);
}

std::optional<long long> PieceValue(std::string_view text, std::size_t start) {
    std::string_view piece = Characters(text, start);
    if (piece.empty()) return std::nullopt;
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool Expected(std::string_view text) {
    const auto h = PieceValue(text, 0);
    const auto m = PieceValue(text, 3);
    const auto s = PieceValue(text, 6);
    return h && m && s && *h <= 23 && *m <= 59 && *s <= 59;
}

// One character: an ASCII byte as it is, any other as the two-byte sequence of a Latin letter.
std::string Separator(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) return std::string(1, byte);
    return std::string{static_cast<char>(0xC2 | (c >> 6 & 1)),
                       static_cast<char>(0x80 | (c & 0x3F))};
}

std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace tavorel;
    using namespace tavorel::fuzz;
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool()) {
        // A well-formed time, with any separators and any tail: always accepted.
        const int h = data.ConsumeIntegralInRange(0, 23);
        const int m = data.ConsumeIntegralInRange(0, 59);
        const int s = data.ConsumeIntegralInRange(0, 59);
        const std::string sep1 = Separator(data.ConsumeIntegral<char>());
        const std::string sep2 = Separator(data.ConsumeIntegral<char>());
        // The tail starts a character of its own, as any text typed after the seconds does.
        std::string tail = data.ConsumeRemainingBytesAsString();
        while (!tail.empty() && Continues(tail.front())) tail.erase(0, 1);
        const std::string text = TwoDigits(h) + sep1 + TwoDigits(m) + sep2 + TwoDigits(s) + tail;
        Check(TimeTextIsValid(text), "a time within 23:59:59 was refused");
        return 0;
    }
    const std::string text = data.ConsumeRemainingBytesAsString();
    const bool valid = TimeTextIsValid(text);
    if (valid) Check(text.size() >= 7, "a time text too short to hold seconds was accepted");
    Check(valid == Expected(text),
          valid ? "a time text whose pieces exceed 23:59:59 or do not read was accepted"
                : "a time text whose pieces read within 23:59:59 was refused");
    const std::string joined = JoinDateTime(text, text);
    Check(joined.size() == 2 * text.size() + 1 && joined[text.size()] == ' ',
          "joining added or dropped characters");
    return 0;
}
