#pragma once

// Pieces of the window's French texts, in the typography of core/text/french_typography.h.

#include <QString>

#include "core/text/counted_text.h"

namespace tavorel {

// «\u202Ftext\u202F»: a name or a path quoted in a message.
[[nodiscard]] QString Quoted(const QString& text);

// A count in digits, as every text of the window writes one: « 100 000 » (CountDigits).
[[nodiscard]] QString Number(std::uint64_t count);

// The form of `text` for `count`, its "%1" the count in digits (Number).
[[nodiscard]] QString Counted(const CountedText& text, long long count);

}  // namespace tavorel
