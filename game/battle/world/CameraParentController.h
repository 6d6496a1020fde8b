#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

namespace Varnholt {

// The rig the battle camera hangs under. The player pans it by dragging on the battlefield, up to
// the edge of the ground; the level flow glides it to each map in turn, and while it glides dragging
// is off.
class CameraParentController : public engine::Behaviour {
public:
    static constexpr float GlideSeconds = 1.0f;
    static constexpr float ProbeRadius = 1.0f;
    static constexpr float ProbeLeft = 40.0f, ProbeRight = 40.0f, ProbeBack = 30.0f, ProbeFront = 20.0f;

    engine::Transform* CameraTrans() const { return cameraTrans; }
    // Glides to pos in 1 s; a new glide replaces one under way.
    void MoveToPos(glm::vec3 pos);
    void OnRevived() { IsMoving = false; }

    void Update() override;

    bool IsMoving = false;

    // Scene fields.
    engine::Transform* cameraTrans = nullptr;
    engine::LayerMask groundLayer;

private:
    engine::Routine CRMoveToTargetPos(glm::vec3 targetPos);

    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    glm::vec3 dragOrigin{0.0f};
    float dragSpeed = 40;
    float minXPos = -Infinity, maxXPos = Infinity;
    float minZPos = -Infinity, maxZPos = Infinity;
    engine::RoutineId glide;
};

// Turns its object slowly about the vertical axis.
class CameraRotator : public engine::Behaviour {
public:
    static constexpr float DegreesPerSecond = -10.0f;
    void Update() override;
};

}  // namespace Varnholt
