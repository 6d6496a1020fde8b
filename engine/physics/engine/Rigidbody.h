#pragma once

#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

namespace detail {
struct BodyProxy;
class PhysicsWorld;
}  // namespace detail

struct RigidbodyDesc {
    bool isKinematic = false;
    bool useGravity = true;
};

// Puts its object under the physics step. A dynamic body moves by its velocity and gravity and is
// stopped by colliders of layers that collide with its layer; it collides with the shape of the first
// enabled, non-trigger collider on its own object (without one it only flies). A kinematic body
// stays where its transform puts it. Either way the object's colliders are what queries see.
class Rigidbody : public Component {
public:
    explicit Rigidbody(const RigidbodyDesc& desc = {});
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic; }
    // Turning kinematic stops the body; turning dynamic starts it from the velocity last set.
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    // World units per second. Kept while kinematic but only acted on by a dynamic body.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Turns the object at once.
    void SetRotation(const glm::quat& value);
    // Put the body there at the next fixed step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

protected:
    void OnHierarchyActiveChanged(bool active) override;

private:
    friend class detail::PhysicsWorld;

    bool isKinematic;
    bool useGravity;
    bool hierarchyActive = false;
    glm::vec3 velocity{0.0f};
    std::optional<glm::vec3> pendingPosition;
    std::optional<glm::quat> pendingRotation;
    std::unique_ptr<detail::BodyProxy> proxy;
};

}  // namespace engine
