#pragma once

#include "engine/AppIdentity.h"

namespace engine {

// The engine's lifetime. main() makes one before anything else and lets it go last: its end tears
// every module down in a fixed order, objects first, before any static of the program is destroyed.
// The modules keep their static calls; this object only decides when their state goes.
class Engine {
public:
    // The game's name, data folder and environment prefix go in first, so every module that reads
    // a path, a variable or a title sees the game's. Without one the identity stays as it is.
    explicit Engine(AppIdentity identity);
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // In order: every scene object (OnDisable and OnDestroy run while every service is still up);
    // the routines left; the threads that call back into the game (the SDK stand-ins, HTTP), joined,
    // and the work they handed to the main thread; particles, navigation, physics and sound (the
    // sound device closed); input, scenes, clocks and asset caches; settings; the store last, so
    // an OnDestroy may still save. Safe to call twice; the destructor calls it.
    void Shutdown();

private:
    bool shutDown = false;
};

}  // namespace engine
