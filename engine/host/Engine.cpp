#include "engine/Engine.h"

#include <utility>

#include "detail/EngineState.h"
#include "engine/AdNetwork.h"
#include "engine/AdSdk.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/NavMesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Settings.h"

namespace engine {

Engine::Engine(AppIdentity identity) : Engine() {
    Application::SetIdentity(std::move(identity));
}

Engine::Engine() : state(detail::EngineState::Claim()) {}

Engine::~Engine() {
    Shutdown();
    detail::EngineState::Release(state);
}

void Engine::Shutdown() {
    Runtime::DestroyAllObjects();
    Routines::Reset();

    // Nothing may call back once the objects are gone: the threads finish what they hold and end,
    // and what they posted for the next frame is dropped with its captures.
    PlatformSdk::Shutdown();
    AdSdk::Shutdown();
    AdNetwork::Shutdown();
    Http::Shutdown();
    MainThread::Reset();

    // Every collider, surface, emitter and source left with its object; the services can go.
    ParticleSystem::Shutdown();
    NavMesh::Shutdown();
    Physics::Shutdown();
    Audio::Shutdown();

    Input::SetEventPump(nullptr);
    // What the engine holds itself, in slot order: the runtime last (scenes, templates, listeners,
    // clocks; input and layout through their hooks).
    state->Shutdown();
    Resources::Reset();
    Settings::Reset();
    PlayerPrefs::Close();
}

}  // namespace engine
