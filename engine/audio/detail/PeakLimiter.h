#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Keeps the final mix under a ceiling. The gain drops at once to what the loudest sample of a
// frame needs and climbs back towards 1 over the release time, so a burst of overlapping shots
// stays just under full scale instead of clipping, and quiet passages pass bit for bit. Runs on
// the audio thread: no allocation, no locks.
class PeakLimiter {
public:
    static constexpr float DefaultCeiling = 0.8913f;  // -1 dBFS
    static constexpr float DefaultReleaseSeconds = 0.15f;

    // `ceiling` is a fraction of full scale; `releaseSeconds` is how long the gain takes to come
    // back (to within 1% of the way) once the signal falls under the ceiling again.
    void Configure(int sampleRate, int channels, float ceiling = DefaultCeiling,
                   float releaseSeconds = DefaultReleaseSeconds);
    // Interleaved 16-bit samples, in place; a trailing partial frame is left as it is.
    void Process(std::int16_t* samples, std::size_t count);
    float Gain() const { return gain; }

private:
    int channels = 2;
    float ceilingLevel = DefaultCeiling * 32768.0f;
    float release = 0.0f;  // per-frame factor on the gap between the gain and its target
    float gain = 1.0f;
};

}  // namespace engine::detail
