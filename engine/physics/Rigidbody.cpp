/*
 * Keeps a body's flags and velocity in step with the physics world, which is told through
 * UpdateMembership when activity or the kinematic flag changes. While proxy->inBullet is set,
 * velocity is read from the Bullet body; otherwise the stored field answers. SetRotation writes
 * the transform at once, while MovePosition and MoveRotation only leave a pending value, which a
 * later call replaces. Setters taking vectors or quaternions log and drop unusable input, leaving
 * the state as it was.
 */
#include "engine/Rigidbody.h"

#include "detail/PhysicsWorld.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

Rigidbody::Rigidbody(const RigidbodyDesc& desc)
    : isKinematic(desc.isKinematic),
      useGravity(desc.useGravity),
      proxy(std::make_unique<detail::BodyProxy>()) {}

Rigidbody::~Rigidbody() {
    // A negative index skips the world altogether. Otherwise the flag is cleared first, since
    // UpdateMembership is handed nothing but the body.
    if (proxy->registryIndex < 0) return;
    hierarchyActive = false;
    detail::PhysicsWorld::Get().UpdateMembership(*this);
}

void Rigidbody::OnHierarchyActiveChanged(bool active) {
    hierarchyActive = active;
    detail::PhysicsWorld::Get().UpdateMembership(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (hierarchyActive) detail::PhysicsWorld::Get().UpdateMembership(*this);
    if (value) velocity = glm::vec3(0.0f);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    detail::PhysicsWorld::Get().ApplyGravity(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    if (proxy->inBullet) return detail::ToGlm(proxy->body->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!detail::IsFinite(value)) {
        Debug::LogError("Rigidbody::SetVelocity: the value is not finite; ignored");
        return;
    }
    velocity = value;
    if (proxy->inBullet) proxy->body->setLinearVelocity(detail::ToBullet(value));
}

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(const glm::quat& value) {
    // A zero quaternion is finite but has no direction to normalize, hence the length test; one of
    // length 2 passes and is halved.
    if (!detail::IsFinite(value) || glm::length(value) <= 0) {
        Debug::LogError("Rigidbody::SetRotation: not a usable rotation; ignored");
        return;
    }
    GetTransform().SetRotation(glm::normalize(value));
    if (!hierarchyActive) return;
    auto& physics = detail::PhysicsWorld::Get();
    physics.SyncBodyNow(*this);
    physics.SyncObject(Owner());
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!detail::IsFinite(position)) {
        Debug::LogError("Rigidbody::MovePosition: the position is not finite; ignored");
        return;
    }
    pendingPosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!detail::IsFinite(rotation) || glm::length(rotation) <= 0) {
        Debug::LogError("Rigidbody::MoveRotation: not a usable rotation; ignored");
        return;
    }
    pendingRotation = rotation;
}

}  // namespace engine
