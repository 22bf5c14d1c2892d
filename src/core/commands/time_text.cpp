#include "core/commands/time_text.h"

#include <cstddef>

#include "core/text/number_reading.h"
#include "core/text/utf8_text.h"

namespace tavorel {
namespace {

// The piece of two characters from the character at `start`, cut short where the text ends.
// Characters, not bytes: a separator such as "é" or "時" takes one place, as on screen.
std::string_view Piece(std::string_view text, std::size_t start) {
    const std::string_view rest = text.substr(FirstCharacters(text, start).size());
    return FirstCharacters(rest, 2);
}

bool PieceAtMost(std::string_view text, std::size_t start, long long largest) {
    const auto value = ReadWholeNumber(Piece(text, start));
    return value.has_value() && *value <= largest;
}

}  // namespace

bool TimeTextIsValid(std::string_view timeText) {
    return PieceAtMost(timeText, 0, 23) && PieceAtMost(timeText, 3, 59) &&
           PieceAtMost(timeText, 6, 59);
}

std::string JoinDateTime(std::string_view dateText, std::string_view timeText) {
    std::string joined;
    joined.reserve(dateText.size() + 1 + timeText.size());
    joined.append(dateText);
    joined.push_back(' ');
    joined.append(timeText);
    return joined;
}

}  // namespace tavorel
