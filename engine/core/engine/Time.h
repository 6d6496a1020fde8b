#pragma once

#include <algorithm>

namespace engine {

// Frame clocks. The frame loop (Runtime) writes them; everything else reads them, and only the
// time scale may be set from outside.
class Time {
public:
    static float DeltaTime() { return deltaTime; }                  // scaled seconds of this frame
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }  // real seconds of this frame
    static float TimeScale() { return timeScale; }
    // 0 pauses scaled time; a negative or NaN scale counts as 0.
    static void SetTimeScale(float scale) { timeScale = std::max(0.0f, scale); }
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static float MaximumDeltaTime() { return maximumDeltaTime; }
    static double ScaledTime() { return time; }            // scaled seconds since start
    static double UnscaledTime() { return unscaledTime; }  // real seconds since start
    static double FixedTime() { return fixedTime; }        // scaled time of the last fixed step
    static double RealtimeSinceStartup() { return realtimeSinceStartup; }
    static long long FrameCount() { return frameCount; }
    static bool InFixedStep() { return inFixedStep; }

private:
    friend class Runtime;
    static void Reset();

    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static constexpr float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;
};

}  // namespace engine
