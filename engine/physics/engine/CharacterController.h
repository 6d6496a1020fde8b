#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "engine/Collider.h"

namespace engine {

struct CharacterControllerDesc {
    glm::vec3 center{0.0f, 1.0f, 0.0f};  // of the capsule, from the object's pivot
    float radius = 0.5f;                 // [Limit: >= 0]
    float height = 2.0f;                 // end to end [Limit: >= 0]
    float skinWidth = 0.08f;             // gap kept to obstacles, units [Limit: > 0]
    float slopeLimit = 45.0f;            // steepest walkable ground, degrees [Limit: 0..90]
};

// A character mover: an upright capsule that moves by a world vector, slides along what it meets
// (colliders of layers that collide with its object's layer, triggers excepted) and reports whether
// it stands on walkable ground. It is a collider too, so queries and other movers see it. Gravity
// is the caller's: add it to the vector passed to Move.
class CharacterController : public Collider {
public:
    explicit CharacterController(const CharacterControllerDesc& desc = {});

    // Moves the object; does nothing while disabled or inactive.
    void Move(const glm::vec3& worldDelta);
    // Whether the last Move ended on walkable ground.
    bool IsGrounded() const { return grounded; }

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value);
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees);

private:
    float skinWidth;
    float slopeLimit;
    bool grounded = false;
    // Where the last Move left the pivot, and whether it ended pressed against something: the
    // push-out test runs only when either says the mover may have started inside an obstacle.
    glm::vec3 movedTo{std::numeric_limits<float>::quiet_NaN()};
    bool pressed = true;
};

}  // namespace engine
