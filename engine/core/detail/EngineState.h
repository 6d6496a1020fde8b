#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace engine::detail {

// One slot per module, listed in teardown order: a module's state may still use the states after
// it while it goes, never those before it. Objects go before any of them.
enum class Module : std::size_t {
    Routines,
    PlatformSdk,  // the threads that call back into the game, joined before anything they use goes
    AdSdk,
    AdNetwork,
    Http,
    MainThread,  // what those threads posted for the next frame, dropped with its captures
    Particles,
    Navigation,
    Physics,
    Audio,  // closes the sound device
    Input,
    Device,
    Notifications,
    ShareSheet,
    Layouts,
    Canvases,
    EventSystems,
    SpriteCache,
    Cameras,
    Lights,
    SpriteRenderers,
    MeshRenderers,
    Atmospheres,
    Runtime,  // scenes, templates, listeners and the frame hooks still listed
    AssetCache,
    Resources,
    Settings,
    Store,  // last, so an OnDestroy may still save
    Count
};

// Every module's state, made on first use. The Engine that main makes owns it; where no Engine
// was made (unit tests), a process-wide one is made on first use and torn down, in the same
// order, when the program ends.
class EngineState {
public:
    EngineState() = default;
    ~EngineState() { Shutdown(); }
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // The running engine's state. Any thread may ask; states are made under a lock.
    static EngineState& Current() {
        if (EngineState* state = current.load(std::memory_order_acquire)) [[likely]]
            return *state;
        return MakeDefault();
    }

    // Makes the module's state the first time anyone asks.
    template <class T>
    T& Get(Module module) {
        void* state = slots[Index(module)].state.load(std::memory_order_acquire);
        if (!state) [[unlikely]]
            state = Make(
                module, [] { return static_cast<void*>(new T()); },
                [](void* made) { delete static_cast<T*>(made); });
        return *static_cast<T*>(state);
    }

    // The module's state if it was made; never makes one. For teardown paths.
    template <class T>
    T* Find(Module module) const {
        return static_cast<T*>(slots[Index(module)].state.load(std::memory_order_acquire));
    }

    // Every object with its callbacks, then every state in slot order. A state made again while
    // others go is torn down in a further round. Safe to call twice.
    void Shutdown();

    // For the Engine: takes the current state away from the process-wide owner (or makes one),
    // and at its end tears it down and leaves no state current.
    static EngineState* Claim();
    static void Release(EngineState* state);

private:
    struct Slot {
        std::atomic<void*> state{nullptr};
        void (*destroy)(void*) = nullptr;
    };
    static constexpr std::size_t Index(Module module) { return static_cast<std::size_t>(module); }
    static EngineState& MakeDefault();
    void* Make(Module module, void* (*create)(), void (*destroy)(void*));
    void Destroy(Module module);
    bool Empty() const;

    static inline std::atomic<EngineState*> current{nullptr};
    std::array<Slot, static_cast<std::size_t>(Module::Count)> slots;
    std::recursive_mutex mutex;  // a state's constructor may ask for another's
};

// The module's state in the running engine.
template <class T>
T& StateOf(Module module) {
    return EngineState::Current().Get<T>(module);
}

}  // namespace engine::detail
