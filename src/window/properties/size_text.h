#pragma once

#include <cstdint>
#include <string>

namespace tavorel {

// A file size as the properties dialog shows it: the exact count of bytes with French digit
// grouping, then, from one kilobyte on, the size in the largest unit that keeps it at one or
// more, truncated to one decimal so that it never reads as the next unit ("1 023,9 Ko", not
// "1 024,0 Ko"): "1 234 octets (1,2 Ko)". Units are powers of 1024.
[[nodiscard]] std::string SizeText(std::uint64_t bytes);

// "1234567" -> "1 234 567".
[[nodiscard]] std::string GroupedDigits(std::uint64_t value);

}  // namespace tavorel
