#pragma once

#include <string>

#include "engine/AppIdentity.h"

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
    // The game's name, data folder and environment prefix. Set once at start-up, before the
    // threads start; every module reads it through Identity(). Reset() leaves it.
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& Identity();
    // Folder for the player's data, created on demand: $<prefix>DATA_DIR, else
    // $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>, else the system's app-data place.
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static void Reset();

private:
    static inline bool quitRequested = false;
    static inline bool paused = false;
};

}  // namespace engine
