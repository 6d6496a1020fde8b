#pragma once

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Collider.h"

namespace engine::detail {

// A collider's shape where it stands in the world, scale applied: what the exact overlap and
// closest-point tests work on.
struct WorldShape {
    ColliderShape kind = ColliderShape::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0;             // sphere, capsule
    float halfSegment = 0;        // capsule: half its straight part, along rotation * Y
};

inline bool SameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.center == b.center && a.rotation == b.rotation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfSegment == b.halfSegment;
}

// Scaled sizes of a collider: a box scales per axis, a sphere by its largest axis, a capsule's
// radius by the larger of X and Z and its height by Y. Negative or broken sizes count as 0.
WorldShape MakeWorldShape(ColliderShape kind, const glm::vec3& size, float radius, float height,
                          const glm::vec3& worldCenter, const glm::quat& worldRotation,
                          const glm::vec3& lossyScale);

// The point of the shape nearest `point`; `point` itself when it lies inside.
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& point);
bool OverlapsSphere(const WorldShape& shape, const glm::vec3& center, float radius);
// Strictly inside, by more than a hair: a point on the surface is outside.
bool ContainsPoint(const WorldShape& shape, const glm::vec3& point);

bool IsFinite(const glm::vec3& value);
bool IsFinite(const glm::quat& value);

}  // namespace engine::detail

namespace engine::detail {

// Exact tests for an upright capsule (a vertical segment of half length `halfSegment` about
// `center`, rounded by `radius`) against a shape, for the character mover. They take spheres,
// upright capsules and boxes turned only about the vertical; UprightTestable says which.
// Inline, like HorizontalBound, as the mover asks both of every shape near it.
inline bool UprightTestable(const WorldShape& shape) {
    // A turn off the vertical smaller than this still counts as upright.
    constexpr float UprightTolerance = 1e-5f;
    return shape.kind == ColliderShape::Sphere || shape.rotation == glm::quat(1, 0, 0, 0) ||
           (shape.rotation * glm::vec3(0, 1, 0)).y >= 1.0f - UprightTolerance;
}

// Radius of the circle that holds an upright shape seen from above (a box's bounding one).
inline float HorizontalBound(const WorldShape& shape) {
    return shape.kind == ColliderShape::Box ? std::sqrt(shape.halfExtents.x * shape.halfExtents.x +
                                                        shape.halfExtents.z * shape.halfExtents.z)
                                            : shape.radius;
}

struct UprightHit {
    float fraction = 1;         // of the motion, where the capsule first touches the shape
    glm::vec3 normal{0, 1, 0};  // of the shape's surface there, unit, world
};

// Sweeps the capsule from `center` along `motion`. False when it stays clear for the whole motion.
// A capsule that starts touching or inside the shape reports fraction 0 with the way out as normal.
bool SweepUprightCapsule(const WorldShape& shape, const glm::vec3& center, const glm::vec3& motion,
                         float halfSegment, float radius, UprightHit& hit);

// The sweep's first test: most shapes near a mover are clear of its sweep seen from above, an
// upright shape's circle (a box's bounding one) staying farther from the swept centre than the two
// radii, `reach` = HorizontalBound(shape) + radius. Inline for callers that sweep many times past
// the same shapes; SweepUprightCapsuleNear is the rest of the sweep, for the shapes it leaves.
inline bool ClearSeenFromAbove(const WorldShape& shape, const glm::vec3& center, const glm::vec3& motion,
                               float reach) {
    const float startX = center.x - shape.center.x, startZ = center.z - shape.center.z;
    const float along = motion.x * motion.x + motion.z * motion.z;
    const float nearestT =
        along > 0 ? std::clamp(-(startX * motion.x + startZ * motion.z) / along, 0.0f, 1.0f) : 0.0f;
    const float offsetX = startX + motion.x * nearestT, offsetZ = startZ + motion.z * nearestT;
    return offsetX * offsetX + offsetZ * offsetZ > reach * reach;
}
bool SweepUprightCapsuleNear(const WorldShape& shape, const glm::vec3& center, const glm::vec3& motion,
                             float halfSegment, float radius, UprightHit& hit);

// How deep the capsule overlaps the shape; 0 when clear. `normal` is the way out, unit, world.
float UprightCapsulePenetration(const WorldShape& shape, const glm::vec3& center, float halfSegment,
                                float radius, glm::vec3& normal);

}  // namespace engine::detail
