#pragma once

// 16-bit PCM mono RIFF/WAVE files, the form every sound API plays without a codec.

#include <cstdint>
#include <string>
#include <vector>

namespace tavorel::wavegen {

// Samples in [-1, 1]; values outside are clamped, never wrapped.
[[nodiscard]] std::vector<std::uint8_t> EncodeWave(const std::vector<double>& samples,
                                                   int sampleRate);

// False when the file cannot be written in full.
[[nodiscard]] bool WriteWaveFile(const std::string& path, const std::vector<double>& samples,
                                 int sampleRate);

}  // namespace tavorel::wavegen
