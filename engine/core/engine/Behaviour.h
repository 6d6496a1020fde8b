#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

// A component with lifecycle hooks, called by the frame loop in the usual order:
// Awake and OnEnable when it first becomes active, Start before its first Update, then
// FixedUpdate / Update / LateUpdate each frame, OnDisable when it stops being active and
// OnDestroy when its object is destroyed.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    RoutineId StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
    void StopRoutine(RoutineId id) { Routines::Stop(id); }
    void StopAllRoutines() { Routines::StopAll(this); }

    glm::vec3 Position() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    ~Behaviour() override;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Routines;
    friend void DestroyBehaviourRoutines(Behaviour&);

    // The per-frame hooks a class overrides; the loop calls only those, so the many behaviours that
    // only react to events cost nothing a frame.
    enum Hook : std::uint8_t {
        FixedUpdateHook = 1,
        UpdateHook = 2,
        LateUpdateHook = 4,
        AllHooks = FixedUpdateHook | UpdateHook | LateUpdateHook
    };

public:
    // The frame loop's lists: every behaviour, those waiting to start, and one per hook above. The
    // loop checks its own list count against this, so a hook added here cannot go unlisted there.
    static constexpr std::size_t LoopListCount = 2 + std::popcount(unsigned{AllHooks});

private:
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) hooks |= FixedUpdateHook;
        } else {
            hooks |= FixedUpdateHook;
        }
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= UpdateHook;
        } else {
            hooks |= UpdateHook;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks |= LateUpdateHook;
        } else {
            hooks |= LateUpdateHook;
        }
        return hooks;
    }

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    std::uint8_t hooks = AllHooks;
    // Its place in each of the loop's lists (every behaviour, waiting to start, and one per hook).
    std::array<std::size_t, LoopListCount> listIndex{};

public:
    std::vector<RoutineId> routineIds;  // running routines started on this behaviour
};

}  // namespace engine
