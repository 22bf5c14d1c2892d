/*
 * Converts integers to and from little-endian byte arrays arithmetically, whatever the machine's
 * byte order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavorel {

// The NT extended attributes are little-endian whatever the machine.
template <std::size_t N>
[[nodiscard]] std::uint64_t FromLittleEndian(const std::array<unsigned char, N>& bytes,
                                             std::size_t count = N) {
    // Starts at the highest byte: 34 12 gives 0x12, then 0x1234. `count` must not exceed N.
    std::uint64_t value = 0;
    for (std::size_t i = count; i > 0; --i) value = (value << 8) | bytes[i - 1];
    return value;
}

template <std::size_t N>
[[nodiscard]] std::array<unsigned char, N> ToLittleEndian(std::uint64_t value) {
    // Bytes beyond N are dropped.
    std::array<unsigned char, N> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

}  // namespace tavorel
