#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "detail/PeakLimiter.h"

using engine::detail::PeakLimiter;

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

// Interleaved stereo sine, both sides alike.
std::vector<std::int16_t> Sine(double seconds, double amplitude, double hertz = 440.0) {
    std::size_t frames = static_cast<std::size_t>(seconds * Rate);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; i++) {
        double value = std::clamp(amplitude * std::sin(2 * Pi * hertz * static_cast<double>(i) / Rate),
                                  -32768.0, 32767.0);
        samples[2 * i] = samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(value));
    }
    return samples;
}

// Feeds the signal in device-sized blocks, as the mixer does.
void Feed(PeakLimiter& limiter, std::vector<std::int16_t>& samples) {
    constexpr std::size_t block = 2048;
    for (std::size_t at = 0; at < samples.size(); at += block)
        limiter.Process(samples.data() + at, std::min(block, samples.size() - at));
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

TEST(PeakLimiterTest, QuietSignalPassesBitForBit) {
    PeakLimiter limiter;
    limiter.Configure(Rate, 2);
    std::vector<std::int16_t> quiet = Sine(1.0, 32768.0 * 0.063);  // about -24 dBFS, like the music
    std::vector<std::int16_t> original = quiet;
    Feed(limiter, quiet);
    EXPECT_EQ(quiet, original);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(PeakLimiterTest, FullScaleBurstStaysUnderCeilingAndGainRecovers) {
    PeakLimiter limiter;
    limiter.Configure(Rate, 2);
    const int ceiling = static_cast<int>(std::floor(PeakLimiter::DefaultCeiling * 32768.0f));

    // Square-ish burst: a sine driven far past full scale, as clipped gunfire arrives.
    std::vector<std::int16_t> burst = Sine(0.5, 32768.0 * 4);
    ASSERT_EQ(Peak(burst), 32768);
    Feed(limiter, burst);
    EXPECT_LE(Peak(burst), ceiling);
    EXPECT_GT(Peak(burst), ceiling * 0.95);  // limited, not just turned down
    EXPECT_EQ(
        std::count_if(burst.begin(), burst.end(), [](std::int16_t s) { return s == 32767 || s == -32768; }),
        0);

    // Once the burst ends a quiet signal comes back to its own level within the release time.
    std::vector<std::int16_t> after = Sine(PeakLimiter::DefaultReleaseSeconds, 2000.0);
    std::vector<std::int16_t> original = after;
    Feed(limiter, after);
    EXPECT_GT(limiter.Gain(), 0.99f);
    std::vector<std::int16_t> later = Sine(0.1, 2000.0);
    original = later;
    Feed(limiter, later);
    for (std::size_t i = 0; i < later.size(); i++) ASSERT_LE(std::abs(later[i] - original[i]), 1) << i;
}

TEST(PeakLimiterTest, LoudSideLowersBothSidesOfTheFrame) {
    PeakLimiter limiter;
    limiter.Configure(Rate, 2, 0.5f);
    std::vector<std::int16_t> frame = {32000, 8000};
    limiter.Process(frame.data(), frame.size());
    EXPECT_LE(frame[0], 16384);
    EXPECT_NEAR(frame[1], 8000 * 16384.0 / 32000.0, 1.0);  // the stereo image holds
}

}  // namespace
