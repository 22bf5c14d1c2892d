#pragma once

#include <cstdint>
#include <string>

namespace tavorel {

// A text that gives a count, in both the forms French writes: the singular for 0 and 1, the
// plural from 2 on. "%1" stands for the count.
struct CountedText {
    const char* one;
    const char* many;
};

[[nodiscard]] constexpr const char* FormFor(const CountedText& text, std::uint64_t count) {
    return count < 2 ? text.one : text.many;
}

// A count in digits as French typography writes it: groups of three apart by a narrow no-break
// space (U+202F), « 100 000 », the same in every text whatever the machine's locale.
[[nodiscard]] std::string CountDigits(std::uint64_t count);

}  // namespace tavorel
