/*
 * Checks the synthesised feedback sounds by measuring their samples rather than comparing them
 * with stored audio. A parameterised test holds both sounds to shared limits on length, peak,
 * silent ends and sample-to-sample steps. Two further tests correlate stretches of a sound with
 * chosen frequencies to confirm which pitch dominates.
 */
#include "feedback_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavorel::wavegen {
namespace {

double Peak(const std::vector<double>& s) {
    double peak = 0.0;
    for (const double v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

// Strength of one frequency over a stretch of samples (a single-bin Fourier sum).
double Strength(const std::vector<double>& s, std::size_t from, std::size_t to, double frequency) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double phase =
            2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kSampleRate;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    return std::hypot(re, im) / static_cast<double>(to - from);
}

struct SoundCase {
    const char* name;
    // Default arguments are not part of a function pointer's type, so callers must pass the rate.
    std::vector<double> (*make)(int);
    double minSeconds;
    double maxSeconds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in SoundCase's namespace.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class FeedbackSoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(FeedbackSoundTest, IsShortUnclippedAndStartsAndEndsInSilence) {
    const SoundCase& c = GetParam();
    const std::vector<double> s = c.make(kSampleRate);
    const double seconds = static_cast<double>(s.size()) / kSampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_LT(Peak(s), 0.9);
    EXPECT_GT(Peak(s), 0.2);
    EXPECT_EQ(s.front(), 0.0);
    EXPECT_LT(std::abs(s.back()), 1e-3);
    // No jump large enough to click.
    double largestStep = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LT(largestStep, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Sounds, FeedbackSoundTest,
                         testing::Values(SoundCase{"succes", &SuccessChime, 0.3, 0.4},
                                         SoundCase{"ok", &OkClick, 0.1, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SuccessChime, RisesFromEToA) {
    const std::vector<double> s = SuccessChime(kSampleRate);
    // Multiplying first keeps the integer arithmetic exact: 44100 * 2 / 100 is 882, whereas 2 /
    // 100 would give 0.
    const std::size_t firstNote = kSampleRate * 2 / 100;  // 20 ms .. 80 ms: E6 alone
    const std::size_t firstEnd = kSampleRate * 8 / 100;
    const std::size_t secondNote = kSampleRate * 12 / 100;  // 120 ms .. 250 ms: A6 leads
    const std::size_t secondEnd = kSampleRate * 25 / 100;
    EXPECT_GT(Strength(s, firstNote, firstEnd, 1318.51),
              5 * Strength(s, firstNote, firstEnd, 1760.0));
    // No factor of 5 here, because the first note still rings: at 120 ms its envelope is about 0.8
    // * exp(-1.08) = 0.27, against 0.79 for the second.
    EXPECT_GT(Strength(s, secondNote, secondEnd, 1760.0),
              Strength(s, secondNote, secondEnd, 1318.51));
}

TEST(OkClick, IsLowerThanTheChime) {
    const std::vector<double> s = OkClick(kSampleRate);
    const std::size_t end = s.size() / 2;
    EXPECT_GT(Strength(s, 0, end, 880.0), 5 * Strength(s, 0, end, 1318.51));
}

}  // namespace
}  // namespace tavorel::wavegen
