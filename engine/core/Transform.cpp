/*
 * Keeps a tree of poses in which each node stores position, rotation and scale relative to its
 * parent, and world values are worked out on request by recursing up the parent links. World
 * setters do the reverse, converting their input into the parent's space before storing it.
 * Nothing is cached, so a change to an ancestor shows in the next read below it. A node's parent
 * link and its entry in the parent's child list must change together.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"

namespace engine {

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent ? parent->LocalToWorld() * local : local;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

// World rotation is parent times local, so the parent's inverse goes on the left; swapping the
// factors gives a different rotation.
void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first, then this node's offset, rotation and scale. With no parent
// or rotation, position x 1 and scale x 2, world x 5 becomes (5 - 1) / 2 = 2. An axis scaled to
// zero yields 0 instead of dividing by it.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    glm::vec3 scaled = glm::inverse(localRotation) * (inParent - localPosition);
    return {localScale.x != 0 ? scaled.x / localScale.x : 0, localScale.y != 0 ? scaled.y / localScale.y : 0,
            localScale.z != 0 ? scaled.z / localScale.z : 0};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 u = up;
    // A unit up (the usual +Y) normalizes to itself, bit for bit: only others pay for the root.
    const glm::vec3 unitUp = glm::dot(u, u) == 1.0f ? u : glm::normalize(u);
    // A forward nearly parallel to up leaves the roll undefined, so another up is picked: +Y, or
    // +X when forward itself is mostly vertical.
    if (std::abs(glm::dot(f, unitUp)) > 0.9999f)
        u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // glm's quatLookAt looks down -Z; the engine's forward is +Z.
    return glm::quatLookAtLH(f, u);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 direction = target - Position();
    // Keeps the present rotation when the target is on this position; LookRotation would return
    // identity.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::SetParent(Transform* newParent, Keep keep) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values must be read before relinking, since they depend on the old parent.
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (keep == Keep::WorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Runs after linking and posing, so it sees the final state; a root counts as having an active
    // parent.
    owner->RefreshActive(parent ? parent->owner->ActiveInHierarchy() : true);
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children)
        if (child->owner->Name() == childName) return child;
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    std::erase(list, this);
    // The bound is the size after removal: with three children, SetAsLastSibling passes 3, which
    // clamps to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? static_cast<int>(parent->children.size()) : 0);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
