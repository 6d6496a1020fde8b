#include "engine/Engine.h"

#include <utility>

#include "detail/EngineState.h"
#include "engine/Application.h"

namespace engine {

Engine::Engine(AppIdentity identity) : Engine() {
    Application::SetIdentity(std::move(identity));
}

Engine::Engine() : state(detail::EngineState::Claim()) {}

Engine::~Engine() {
    detail::EngineState::Release(state);
}

// The order is the slots' (detail/EngineState.h): every object, then the routines left, the
// threads that call back into the game (joined, and what they posted dropped), particles,
// navigation, physics and sound, input, the device, UI and render lists, the runtime's scenes and
// listeners, asset caches, settings, and the store last.
void Engine::Shutdown() {
    state->Shutdown();
}

}  // namespace engine
