#include "detail/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::detail {

void PeakLimiter::Configure(int sampleRate, int channelCount, float ceiling, float releaseSeconds) {
    channels = std::max(channelCount, 1);
    ceilingLevel = std::floor(std::clamp(ceiling, 0.0f, 1.0f) * 32768.0f);
    // The gap closes by e^-5 (under 1%) over the release time.
    double frames = std::max(1.0, static_cast<double>(releaseSeconds) * std::max(sampleRate, 1));
    release = static_cast<float>(std::exp(-5.0 / frames));
    gain = 1.0f;
}

void PeakLimiter::Process(std::int16_t* samples, std::size_t count) {
    // Within this of 1 the gain is taken as 1, so a recovered limiter leaves samples exact.
    constexpr float unity = 1.0f - 1.0f / 65536.0f;
    std::size_t width = static_cast<std::size_t>(channels);
    for (std::size_t frame = 0; frame + width <= count; frame += width) {
        int peak = 0;
        for (std::size_t i = 0; i < width; i++) peak = std::max(peak, std::abs(int{samples[frame + i]}));
        float target = peak > ceilingLevel ? ceilingLevel / static_cast<float>(peak) : 1.0f;
        if (target < gain) {
            gain = target;  // at once: no sample of this frame may pass the ceiling
        } else if (gain < 1.0f) {
            // Approaches the target from below, so it never lets this frame pass the ceiling.
            gain = target - (target - gain) * release;
            if (gain >= unity) gain = 1.0f;
        }
        if (gain == 1.0f) continue;
        for (std::size_t i = 0; i < width; i++) {
            float scaled = static_cast<float>(samples[frame + i]) * gain;
            samples[frame + i] = static_cast<std::int16_t>(std::lround(scaled));
        }
    }
}

}  // namespace engine::detail
