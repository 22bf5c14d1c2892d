#pragma once

// The two sounds that mark a finished operation.

#include <vector>

namespace tavorel::wavegen {

inline constexpr int kSampleRate = 44100;

// "succes.wav": a bright rising two-note chime, about a third of a second.
[[nodiscard]] std::vector<double> SuccessChime(int sampleRate = kSampleRate);

// "Ok.wav": a short soft tone, a tick of acknowledgement rather than a melody.
[[nodiscard]] std::vector<double> OkClick(int sampleRate = kSampleRate);

}  // namespace tavorel::wavegen
