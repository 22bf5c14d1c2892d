#include "feedback_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavorel::wavegen {
namespace {

struct Partial {
    double ratio;      // of the fundamental
    double amplitude;  // relative
    double decay;      // per second, on top of the note's own
};

// A bell-like note: a few harmonics that fade faster the higher they are, a soft attack so the
// onset does not click, and an exponential tail.
void AddNote(std::vector<double>& out, int sampleRate, double startSeconds, double frequency,
             double amplitude, double attackSeconds, double decayPerSecond,
             const std::vector<Partial>& partials) {
    const auto start = static_cast<std::size_t>(startSeconds * sampleRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / sampleRate;
        const double attack =
            t < attackSeconds ? std::sin(0.5 * std::numbers::pi * t / attackSeconds) : 1.0;
        double value = 0.0;
        for (const Partial& p : partials) {
            value += p.amplitude * std::exp(-p.decay * t) *
                     std::sin(2.0 * std::numbers::pi * frequency * p.ratio * t);
        }
        out[i] += amplitude * attack * std::exp(-decayPerSecond * t) * value;
    }
}

// Raised-cosine fades at both ends: the first and last samples are silent.
void Fade(std::vector<double>& samples, int sampleRate, double inSeconds, double outSeconds) {
    const auto fadeIn = static_cast<std::size_t>(inSeconds * sampleRate);
    const auto fadeOut = static_cast<std::size_t>(outSeconds * sampleRate);
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < std::min(fadeIn, n); ++i) {
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < std::min(fadeOut, n); ++i) {
        samples[n - 1 - i] *=
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut);
    }
}

// Scales the loudest sample to `peak`, well below full scale.
void Normalise(std::vector<double>& samples, double peak) {
    double loudest = 0.0;
    for (const double s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0) return;
    for (double& s : samples) s *= peak / loudest;
}

std::vector<double> Silence(int sampleRate, double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * sampleRate), 0.0);
}

}  // namespace

std::vector<double> SuccessChime(int sampleRate) {
    constexpr double kE6 = 1318.51;
    constexpr double kA6 = 1760.00;
    const std::vector<Partial> bell = {
        {1.0, 1.0, 0.0}, {2.0, 0.35, 6.0}, {3.0, 0.12, 12.0}, {4.2, 0.05, 20.0}};
    std::vector<double> samples = Silence(sampleRate, 0.36);
    AddNote(samples, sampleRate, 0.0, kE6, 0.8, 0.006, 9.0, bell);
    AddNote(samples, sampleRate, 0.09, kA6, 1.0, 0.006, 8.0, bell);
    Fade(samples, sampleRate, 0.002, 0.04);
    Normalise(samples, 0.7);
    return samples;
}

std::vector<double> OkClick(int sampleRate) {
    constexpr double kTone = 880.0;  // A5: softer than the chime, clearly another sound
    const std::vector<Partial> soft = {{1.0, 1.0, 0.0}, {2.0, 0.15, 25.0}};
    std::vector<double> samples = Silence(sampleRate, 0.12);
    AddNote(samples, sampleRate, 0.0, kTone, 1.0, 0.004, 30.0, soft);
    Fade(samples, sampleRate, 0.002, 0.03);
    Normalise(samples, 0.5);
    return samples;
}

}  // namespace tavorel::wavegen
