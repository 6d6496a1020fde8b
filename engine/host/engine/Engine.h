#pragma once

#include "engine/AppIdentity.h"

namespace engine {

namespace detail {
class EngineState;
}

// The engine's lifetime. main() makes one before anything else and lets it go last. It owns every
// module's state (made on first use; one already made before it takes over); its end tears them
// down in a fixed order, objects first, before any static of the program is destroyed. The
// modules' static calls reach the state of the engine that is running. One engine at a time.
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
    // an OnDestroy may still save. Safe to call twice; the destructor calls it. A module used
    // after it comes back with a fresh state, which this engine's end tears down again.
    void Shutdown();

private:
    detail::EngineState* state;
};

}  // namespace engine
