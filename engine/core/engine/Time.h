#pragma once

namespace engine {

// Frame clocks. The loop writes them; everything else reads them.
struct Time {
    static inline float deltaTime = 0;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline float timeScale = 1;          // [Limit: >= 0]
    static inline const float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0;          // scaled seconds since start
    static inline double unscaledTime = 0;  // real seconds since start
    static inline double fixedTime = 0;     // scaled time of the last fixed step
    static inline double realtimeSinceStartup = 0;
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset();
};

}  // namespace engine
