#include "engine/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "detail/PhysicsWorld.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

using detail::PhysicsWorld;

namespace {

constexpr int MaxSlides = 3;
constexpr int MaxPushOuts = 4;

// What stops a mover: solid colliders of layers that collide with its own, except its own parts.
struct MoverFilter {
    const PhysicsWorld& physics;
    const Transform* self;
    int layer;

    Collider* Accept(const btCollisionObject* object) const {
        return Accept(PhysicsWorld::AsCollider(object));
    }
    Collider* Accept(Collider* collider) const {
        if (!collider || collider->IsTrigger()) return nullptr;
        if (collider->GetTransform().IsChildOf(*self)) return nullptr;
        if (!physics.LayersCollide(layer, collider->Owner().layer)) return nullptr;
        return collider;
    }
};

// Far more than Bullet's contact distance (1 mm) plus its distance error: a shape kept this far
// clear of a sweep could never report a hit.
constexpr float ClearSlack = 0.01f;

// Whether a sphere or an upright capsule stays clear of an upright capsule of `radius` swept along
// from..to. Both axes are vertical, so the distance seen from above bounds the true distance.
bool ClearOfSweep(const detail::WorldShape& shape, const glm::vec3& from, const glm::vec3& to, float radius) {
    if (shape.kind == ColliderShape::Box) return false;
    if (shape.kind == ColliderShape::Capsule && shape.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        return false;
    glm::vec2 start(from.x, from.z), path(to.x - from.x, to.z - from.z),
        centre(shape.center.x, shape.center.z);
    float along = glm::dot(path, path);
    float t = along > 0 ? std::clamp(glm::dot(centre - start, path) / along, 0.0f, 1.0f) : 0.0f;
    glm::vec2 offset = start + path * t - centre;
    float reach = radius + shape.radius + ClearSlack;
    return glm::dot(offset, offset) > reach * reach;
}

struct MoverSweep : btCollisionWorld::ConvexResultCallback {
    const MoverFilter& filter;
    glm::vec3 direction;
    glm::vec3 from;
    glm::vec3 to;
    float radius;
    glm::vec3 normal{0.0f};
    bool found = false;

    MoverSweep(const MoverFilter& filter, const glm::vec3& from, const glm::vec3& to, float radius)
        : filter(filter), direction(glm::normalize(to - from)), from(from), to(to), radius(radius) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* collider = filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Neighbours in a crowd are mostly clear of the sweep; Bullet's own test of them is the
        // costliest part of a move, and skipping one that cannot be hit changes nothing.
        return collider && !ClearOfSweep(PhysicsWorld::ShapeOf(*collider), from, to, radius);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 hitNormal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        glm::vec3 unit = detail::ToGlm(hitNormal);
        float length = glm::length(unit);
        if (!(length > 1e-6f)) return m_closestHitFraction;
        unit /= length;
        if (glm::dot(unit, direction) > 0) unit = -unit;
        // A surface the motion runs along or away from does not stop it; this is what lets a mover
        // that rests on the floor walk over it.
        if (glm::dot(unit, direction) > -1e-3f) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = unit;
        found = true;
        return result.m_hitFraction;
    }
};

struct Penetration : btCollisionWorld::ContactResultCallback {
    const MoverFilter& filter;
    const btCollisionObject* self;
    glm::vec3 push{0.0f};
    float deepest = 0;

    Penetration(const MoverFilter& filter, const btCollisionObject* self) : filter(filter), self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapperA, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        // The normal points from B towards A; the mover must travel towards itself.
        glm::vec3 normal = detail::ToGlm(point.m_normalWorldOnB);
        if (wrapperA->getCollisionObject() != self) normal = -normal;
        deepest = depth;
        push = normal * depth;
        return 0;
    }
};

float CheckedSkin(float value) {
    if (std::isfinite(value) && value > 0) return value;
    Debug::LogWarning("CharacterController skin width " + std::to_string(value) + " is not > 0; using 0.01");
    return 0.01f;
}

float CheckedSlope(float degrees) {
    if (std::isfinite(degrees) && degrees >= 0 && degrees <= 90) return degrees;
    Debug::LogWarning("CharacterController slope limit " + std::to_string(degrees) +
                      " is outside 0..90; clamped");
    return std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 90.0f) : 45.0f;
}

float CheckedLength(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Debug::LogWarning(std::string("CharacterController ") + what + " " + std::to_string(value) +
                      " is not a size >= 0; using 0");
    return 0;
}

}  // namespace

CharacterController::CharacterController(const CharacterControllerDesc& desc)
    : Collider(ColliderShape::Capsule, desc.center, false),
      skinWidth(CheckedSkin(desc.skinWidth)),
      slopeLimit(CheckedSlope(desc.slopeLimit)) {
    radius = CheckedLength(desc.radius, "radius");
    height = CheckedLength(desc.height, "height");
    upright = true;
}

void CharacterController::SetRadius(float value) {
    radius = CheckedLength(value, "radius");
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height = CheckedLength(value, "height");
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float value) {
    skinWidth = CheckedSkin(value);
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit = CheckedSlope(degrees);
}

void CharacterController::Move(const glm::vec3& worldDelta) {
    if (!Enabled() || !hierarchyActive) return;
    if (!detail::IsFinite(worldDelta)) {
        Debug::LogError("CharacterController::Move: the motion is not finite; ignored");
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncIfAuto();
    physics.SyncIfMoved(*this);
    if (!PhysicsWorld::InWorld(*this)) return;

    btCollisionObject& self = PhysicsWorld::ObjectOf(*this);
    auto* capsule = static_cast<const btConvexShape*>(self.getCollisionShape());
    btCollisionWorld& world = physics.World();
    Transform& transform = GetTransform();
    const detail::WorldShape& ownShape = PhysicsWorld::ShapeOf(*this);
    glm::vec3 centre = ownShape.center;
    glm::vec3 pivotOffset = centre - transform.Position();
    MoverFilter filter{physics, &transform, Owner().layer};
    float minimumGroundY = std::cos(glm::radians(slopeLimit)) - 1e-4f;

    // Everything this move can meet, gathered once from the grid and tested exactly. The
    // sweeps stay within the move's length plus two skins of the start; the push-out may carry the
    // mover a little further, and the list is gathered again if it goes past that.
    std::vector<const detail::WorldShape*>& near = physics.scratchShapes;
    // Of those, what the sweeps can reach, and whether it is floor under the whole move.
    std::vector<PhysicsWorld::Reachable>& reachable = physics.scratchReach;
    glm::vec3 gatheredAt = centre;
    // Only a mover placed by hand or pressed last time pushes out first and needs room for that.
    const bool placed = transform.Position() != movedTo;
    const float pushRoom = placed || pressed ? ownShape.radius : 0.0f;
    const float gatherRoom = glm::length(worldDelta) + skinWidth * 2 + pushRoom + ClearSlack;
    bool exact = true;
    auto gather = [&] {
        near.clear();
        exact = true;
        gatheredAt = centre;
        const glm::vec3 half =
            glm::vec3(ownShape.radius, ownShape.halfSegment + ownShape.radius, ownShape.radius) +
            glm::vec3(gatherRoom);
        physics.ForCollidersIn(centre - half, centre + half, [&](Collider& candidate) {
            Collider* collider = filter.Accept(&candidate);
            if (!collider) return;
            const detail::WorldShape& shape = PhysicsWorld::ShapeOf(*collider);
            if (!detail::UprightTestable(shape)) exact = false;
            near.push_back(&shape);
        });
    };
    gather();

    auto place = [&](const glm::vec3& at) {
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBullet(at)));
        body->dirty = true;  // Bullet's copy is off its shape now: the sync below must write it back
    };
    // Sweeps the capsule; returns the fraction of the way it gets, 1 when nothing is met.
    auto sweep = [&](const glm::vec3& from, const glm::vec3& to, glm::vec3& normal) {
        if (exact) {
            const glm::vec3 motion = to - from;
            const glm::vec3 direction = glm::normalize(motion);
            float closest = 1.0f;
            bool found = false;
            detail::UprightHit hit;
            for (const auto& [shape, floorUnder, reach] : reachable) {
                // Flat floor under the whole move: a sweep that does not go down can only meet its
                // top, which never stops it (the test below would throw that hit away).
                if (floorUnder && direction.y >= 0 &&
                    from.y - shape->center.y >= shape->halfExtents.y + ownShape.halfSegment)
                    continue;
                if (detail::ClearSeenFromAbove(*shape, from, motion, reach) ||
                    !detail::SweepUprightCapsuleNear(*shape, from, motion, ownShape.halfSegment,
                                                     ownShape.radius, hit))
                    continue;
                // As below: a surface the motion runs along or away from does not stop it.
                if (hit.fraction >= closest || glm::dot(hit.normal, direction) > -1e-3f) continue;
                closest = hit.fraction;
                normal = hit.normal;
                found = true;
            }
            return found ? closest : 1.0f;
        }
        MoverSweep callback(filter, from, to, ownShape.radius);
        world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), detail::ToBullet(from)),
                              btTransform(btQuaternion::getIdentity(), detail::ToBullet(to)), callback);
        if (!callback.found) return 1.0f;
        normal = callback.normal;
        return static_cast<float>(callback.m_closestHitFraction);
    };

    // Started inside something (placed there, or something moved into it): step out first.
    for (int i = 0; (placed || pressed) && i < MaxPushOuts; i++) {
        float deepest = 0;
        glm::vec3 push(0.0f);
        if (exact) {
            for (const detail::WorldShape* shape : near) {
                glm::vec3 normal;
                float depth = detail::UprightCapsulePenetration(*shape, centre, ownShape.halfSegment,
                                                                ownShape.radius, normal);
                if (depth <= deepest) continue;
                deepest = depth;
                push = normal * depth;
            }
        } else {
            place(centre);
            Penetration penetration(filter, &self);
            world.contactTest(&self, penetration);
            deepest = penetration.deepest;
            push = penetration.push;
        }
        if (deepest <= 1e-4f) break;
        centre += push * 1.01f;
    }
    if (glm::length(centre - gatheredAt) > pushRoom) gather();

    // What the sweeps can reach: every sweep and the ground probe stay within the move's length
    // plus two skins of here, so a shape farther than that seen from above is never met (the
    // sweep's own test would turn it away each time).
    reachable.clear();
    if (exact) {
        const float moveRoom = glm::length(worldDelta) + skinWidth * 2 + ClearSlack;
        for (const detail::WorldShape* shape : near) {
            const bool box = shape->kind == ColliderShape::Box;
            const float dx = centre.x - shape->center.x, dz = centre.z - shape->center.z;
            const float reach = detail::HorizontalBound(*shape) + ownShape.radius;
            const float room = reach + moveRoom;
            if (dx * dx + dz * dz > room * room) continue;
            // An unturned box whose top stretches past the move on every side, the mover's centre
            // kept over it: floor, met only from above.
            const bool floorUnder = box && shape->rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                                    std::abs(dx) + moveRoom <= shape->halfExtents.x - ClearSlack &&
                                    std::abs(dz) + moveRoom <= shape->halfExtents.z - ClearSlack;
            reachable.push_back({shape, floorUnder, reach});
        }
    }

    grounded = false;
    bool touching = false;
    glm::vec3 remaining = worldDelta;
    for (int i = 0; i < MaxSlides; i++) {
        float length = glm::length(remaining);
        if (length < 1e-6f) break;
        glm::vec3 direction = remaining / length;
        glm::vec3 normal;
        // Looking a skin further than the move keeps the mover a skin away from what it meets, so
        // the next sweep does not start touching it.
        float reach = length + skinWidth;
        float fraction = sweep(centre, centre + direction * reach, normal);
        if (fraction >= 1.0f) {
            centre += remaining;
            break;
        }
        float advance = std::clamp(reach * fraction - skinWidth, 0.0f, length);
        centre += direction * advance;
        if (reach * fraction < skinWidth * 0.5f) touching = true;
        bool ground = normal.y >= minimumGroundY;
        if (ground) grounded = true;
        glm::vec3 rest = direction * (length - advance);
        rest -= normal * glm::dot(rest, normal);
        // Walls and slopes too steep to walk are slid along, never climbed.
        if (!ground && rest.y > 0 && worldDelta.y <= 0) rest.y = 0;
        remaining = rest;
    }

    // Ground within reach below counts, and pulls a mover that is not rising onto it, so walking
    // down a slope stays on it.
    if (!grounded) {
        float reach = skinWidth * 2;
        glm::vec3 normal;
        float fraction = sweep(centre, centre - glm::vec3(0, reach, 0), normal);
        if (fraction < 1.0f && normal.y >= minimumGroundY) {
            grounded = true;
            if (worldDelta.y <= 0) centre.y -= std::max(0.0f, reach * fraction - skinWidth);
        }
    }

    transform.SetPosition(centre - pivotOffset);
    movedTo = transform.Position();
    pressed = touching;
    physics.SyncObjectOf(*this);
}

}  // namespace engine
