/*
 * Keeps the settings of box, sphere and capsule colliders valid and passes their changes on to the
 * physics world. Constructors and setters run sizes and centres through the checks before storing
 * them. Setters of shape data and the trigger flag then go through ShapeChanged, while enabling
 * and hierarchy changes go through UpdateMembership.
 */
#include "engine/Collider.h"

#include <cmath>
#include <string>

#include "detail/PhysicsWorld.h"
#include "engine/Debug.h"

namespace engine {
namespace {

std::uint64_t nextSerial = 1;

// Designer sizes must be finite and not negative; anything else becomes 0 with a warning.
float CheckedSize(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Debug::LogWarning(std::string(what) + " " + std::to_string(value) + " is not a size >= 0; using 0");
    return 0;
}

// Each axis is checked by itself, so (2, -1, 3) becomes (2, 0, 3) with one warning.
glm::vec3 CheckedSize(const glm::vec3& value, const char* what) {
    return {CheckedSize(value.x, what), CheckedSize(value.y, what), CheckedSize(value.z, what)};
}

// One bad component discards the whole centre, unlike sizes; negative coordinates are valid here.
glm::vec3 CheckedCenter(const glm::vec3& value) {
    if (detail::IsFinite(value)) return value;
    Debug::LogWarning("Collider centre is not finite; using (0, 0, 0)");
    return glm::vec3(0.0f);
}

}  // namespace

Collider::Collider(ColliderShape shape, const glm::vec3& center, bool isTrigger)
    : shape(shape),
      center(CheckedCenter(center)),
      isTrigger(isTrigger),
      serial(nextSerial++),
      body(std::make_unique<detail::ColliderBody>()) {
    // The tag and raw back pointer link the Bullet object to this collider, so the pointer holds
    // only while the collider stays at this address.
    body->object.setUserIndex(detail::ColliderTag);
    body->object.setUserPointer(this);
}

Collider::~Collider() {
    // A negative index means not registered, so there is nothing to undo and the world is not
    // touched.
    if (body->registryIndex < 0) return;
    // Cleared first, so that UpdateMembership sees an inactive collider while its body still
    // exists.
    hierarchyActive = false;
    detail::PhysicsWorld::Get().UpdateMembership(*this);
}

void Collider::OnHierarchyActiveChanged(bool active) {
    hierarchyActive = active;
    detail::PhysicsWorld::Get().UpdateMembership(*this);
}

void Collider::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Under an inactive hierarchy only the flag is stored; OnHierarchyActiveChanged updates the
    // membership later.
    if (hierarchyActive) detail::PhysicsWorld::Get().UpdateMembership(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& value) {
    center = CheckedCenter(value);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Set even while unregistered, so the change is remembered; only a registered collider is also
    // reported to the world.
    body->dirty = true;
    if (body->registryIndex >= 0) detail::PhysicsWorld::Get().MarkDirty(*this);
}

BoxCollider::BoxCollider(const BoxColliderDesc& desc)
    : Collider(ColliderShape::Box, desc.center, desc.isTrigger) {
    size = CheckedSize(desc.size, "BoxCollider size");
}

void BoxCollider::SetSize(const glm::vec3& value) {
    size = CheckedSize(value, "BoxCollider size");
    ShapeChanged();
}

SphereCollider::SphereCollider(const SphereColliderDesc& desc)
    : Collider(ColliderShape::Sphere, desc.center, desc.isTrigger) {
    radius = CheckedSize(desc.radius, "SphereCollider radius");
}

void SphereCollider::SetRadius(float value) {
    radius = CheckedSize(value, "SphereCollider radius");
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider(const CapsuleColliderDesc& desc)
    : Collider(ColliderShape::Capsule, desc.center, desc.isTrigger) {
    radius = CheckedSize(desc.radius, "CapsuleCollider radius");
    height = CheckedSize(desc.height, "CapsuleCollider height");
}

void CapsuleCollider::SetRadius(float value) {
    radius = CheckedSize(value, "CapsuleCollider radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = CheckedSize(value, "CapsuleCollider height");
    ShapeChanged();
}

}  // namespace engine
