/*
 * Checks the encoder byte by byte and the file writer against the encoder. The small readers
 * rebuild little-endian numbers from the bytes, so header fields and samples can be compared as
 * values. The writer's test then only needs to show that the file holds what EncodeWave returns,
 * and that a failed open is reported.
 */
#include "wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tavorel::wavegen {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::int16_t Sample(const std::vector<std::uint8_t>& b, std::size_t index) {
    // Samples begin after the 44-byte header, two bytes each; the cast brings back the sign.
    return static_cast<std::int16_t>(Read16(b, 44 + 2 * index));
}

TEST(EncodeWave, WritesAPcmMonoHeader) {
    const std::vector<std::uint8_t> b = EncodeWave({0.0, 0.5, -0.5}, 44100);
    ASSERT_EQ(b.size(), 44u + 6u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // 50 bytes in all, so the field holds 42.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1u);  // PCM
    EXPECT_EQ(Read16(b, 22), 1u);  // mono
    EXPECT_EQ(Read32(b, 24), 44100u);
    EXPECT_EQ(Read32(b, 28), 88200u);
    EXPECT_EQ(Read16(b, 32), 2u);
    EXPECT_EQ(Read16(b, 34), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Read32(b, 40), 6u);
}

TEST(EncodeWave, ScalesAndClampsSamples) {
    struct Case {
        double in;
        std::int16_t out;
    };
    const Case cases[] = {{0.0, 0},     {1.0, 32767}, {-1.0, -32767},
                          {0.5, 16384}, {2.0, 32767}, {-3.0, -32767}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> b = EncodeWave({c.in}, 8000);
        EXPECT_EQ(Sample(b, 0), c.out) << c.in;
    }
}

TEST(WriteWaveFile, WritesTheEncodedBytes) {
    std::random_device random;
    // A random name keeps runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tavorel_wavegen_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "t.wav";
    ASSERT_TRUE(WriteWaveFile(file.string(), {0.25, -0.25}, 22050));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, EncodeWave({0.25, -0.25}, 22050));
    // The stream does not create folders, so opening a file inside one that does not exist fails.
    EXPECT_FALSE(WriteWaveFile((dir / "missing" / "t.wav").string(), {0.0}, 22050));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavorel::wavegen
