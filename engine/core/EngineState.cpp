#include "detail/EngineState.h"

#include <utility>

#include "engine/Loop.h"
#include "engine/Routine.h"

namespace engine::detail {
namespace {

std::mutex currentMutex;

// Holds the state no Engine claimed and ends it with the program. Made on the first use of any
// module, so it goes before every static made earlier; after it went, nothing owns a late state.
struct Unclaimed {
    EngineState* state = nullptr;
    ~Unclaimed() {
        std::unique_lock lock(currentMutex);
        EngineState* last = std::exchange(state, nullptr);
        ended = true;
        lock.unlock();
        if (last) EngineState::Release(last);
    }
    static inline bool ended = false;
};

Unclaimed& UnclaimedState() {
    static Unclaimed unclaimed;
    return unclaimed;
}

}  // namespace

EngineState& EngineState::MakeDefault() {
    std::lock_guard lock(currentMutex);
    if (EngineState* state = current.load(std::memory_order_acquire)) return *state;
    auto* state = new EngineState();
    // A module used while statics are destroyed gets a state nobody ends; the process is ending.
    if (!Unclaimed::ended) UnclaimedState().state = state;
    current.store(state, std::memory_order_release);
    return *state;
}

EngineState* EngineState::Claim() {
    std::lock_guard lock(currentMutex);
    EngineState* state = current.load(std::memory_order_acquire);
    if (!state) {
        state = new EngineState();
        current.store(state, std::memory_order_release);
    } else if (!Unclaimed::ended && UnclaimedState().state == state) {
        UnclaimedState().state = nullptr;
    }
    return state;
}

void EngineState::Release(EngineState* state) {
    state->Shutdown();
    {
        std::lock_guard lock(currentMutex);
        if (current.load(std::memory_order_acquire) == state)
            current.store(nullptr, std::memory_order_release);
    }
    delete state;
}

void* EngineState::Make(Module module, void* (*create)(), void (*destroy)(void*)) {
    std::lock_guard lock(mutex);
    Slot& slot = slots[Index(module)];
    if (void* state = slot.state.load(std::memory_order_acquire)) return state;
    void* state = create();
    slot.destroy = destroy;
    slot.state.store(state, std::memory_order_release);
    return state;
}

// The slot keeps the state while it ends: a thread it joins may still reach it, and must not
// make a new one. Outside the lock, as its end may ask for the states after it.
void EngineState::Destroy(Module module) {
    Slot& slot = slots[Index(module)];
    void* state = slot.state.load(std::memory_order_acquire);
    if (!state) return;
    slot.destroy(state);
    slot.state.store(nullptr, std::memory_order_release);
}

bool EngineState::Empty() const {
    for (const Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire)) return false;
    return true;
}

void EngineState::Shutdown() {
    // The module calls below reach their state through Current(): this one, while it goes.
    EngineState* previous = current.exchange(this, std::memory_order_acq_rel);
    constexpr int MaxRounds = 4;
    for (int round = 0; round < MaxRounds && !Empty(); round++) {
        // Every OnDisable and OnDestroy runs while all services are up.
        if (Find<void>(Module::Runtime)) Runtime::DestroyAllObjects();
        Routines::Reset();
        for (std::size_t i = 0; i < slots.size(); i++) {
            auto module = static_cast<Module>(i);
            // Scenes, templates and listeners go, and the systems still listed hear OnReset.
            if (module == Module::Runtime && Find<void>(module)) Runtime::Reset();
            Destroy(module);
        }
    }
    if (previous != this) current.store(previous, std::memory_order_release);
}

}  // namespace engine::detail
