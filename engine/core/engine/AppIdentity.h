#pragma once

#include <string>

namespace engine {

// Who the engine runs as: the game sets this once at start-up (engine::Engine's constructor or
// Application::SetIdentity), before any module reads a path, a variable or a title. The defaults
// are the engine's own neutral names, so nothing in the engine is named after one game.
struct AppIdentity {
    // Window title; the organisation in the system's app-data place (where there is no home).
    std::string name = "Engine";
    // The data folder (under XDG_DATA_HOME, and the app in the system's place); temporary files' stem.
    std::string folder = "engine";
    // Every environment variable the engine reads starts with it.
    std::string envPrefix = "ENGINE_";

    // envPrefix + suffix: Variable("DATA_DIR") is "ENGINE_DATA_DIR" by default.
    std::string Variable(const std::string& suffix) const { return envPrefix + suffix; }
};

}  // namespace engine
