#pragma once

#include <string>

namespace engine {

class Application {
public:
    static void Quit() { quitRequested = true; }
    static bool IsQuitRequested() { return quitRequested; }
    static inline int targetFrameRate = -1;
    static inline bool isHeadless = true;
    // Focus loss or minimise; tells every active behaviour.
    static void SetPaused(bool paused);
    static bool IsPaused() { return paused; }
    // Folder for the player's data (XDG data home), created on demand.
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static void Reset();

private:
    static inline bool quitRequested = false;
    static inline bool paused = false;
};

}  // namespace engine
