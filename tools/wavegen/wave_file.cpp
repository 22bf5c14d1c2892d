/*
 * Turns samples into a complete WAVE file in memory and writes it out in one go. EncodeWave
 * appends the 44-byte header and then the samples through the small Put helpers, so the order of
 * the calls is the file layout. WriteWaveFile only adds the disk step and reports its result.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tavorel::wavegen {
namespace {

// Low byte first, as RIFF requires, whatever the byte order of the machine.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// One byte at a time, like the numbers: g++ 12 at -O2 takes a ranged insert into the reserved
// vector for an overflow (-Wstringop-overflow), a false alarm that -Werror would make fatal.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    // The array of five includes the literal's closing zero, which must stay out of the file.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWave(const std::vector<double>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, rate);
    // Bytes per second, for example 44100 * 2 = 88200.
    Put32(out, rate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const double sample : samples) {
        const double clamped = std::clamp(sample, -1.0, 1.0);
        // Scaling by 32767 keeps both ends symmetric: -1.0 gives -32767, and -32768 is never
        // produced. Clamping first keeps the cast in range.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool WriteWaveFile(const std::string& path, const std::vector<double>& samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = EncodeWave(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state only after this.
    // A failed open also ends up as false.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace tavorel::wavegen
