#pragma once

#include <cstdint>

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

}  // namespace tavorel
