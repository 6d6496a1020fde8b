#pragma once

#include <cstdint>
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

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    std::size_t registryIndex = 0;

public:
    std::vector<RoutineId> routineIds;  // running routines started on this behaviour
};

}  // namespace engine
