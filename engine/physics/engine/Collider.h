#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

namespace detail {
struct ColliderBody;
class PhysicsWorld;
}  // namespace detail

enum class ColliderShape { Box, Sphere, Capsule };

// A shape attached to a scene object. It follows the object's world position, rotation and scale
// and takes part in queries and collisions while it is enabled and its object is active in the
// hierarchy. Its layer is its object's layer.
class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Triggers are seen by queries that ask for them but never block movers or rigid bodies.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // Local-space offset of the shape from its object's pivot.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);

protected:
    Collider(ColliderShape shape, const glm::vec3& center, bool isTrigger);
    void OnHierarchyActiveChanged(bool active) override;
    // Subclasses call this after changing a size so the world rebuilds the shape.
    void ShapeChanged();

    // Local sizes, before the object's scale. Which ones count depends on the shape.
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end along local Y

private:
    friend class detail::PhysicsWorld;
    friend class CharacterController;

    ColliderShape shape;
    glm::vec3 center;
    bool isTrigger;
    bool enabled = true;
    bool hierarchyActive = false;  // as last told by the object
    bool upright = false;          // movers stay upright whatever their object's rotation
    std::uint64_t serial;          // creation order, for stable result order
    std::unique_ptr<detail::ColliderBody> body;
};

struct BoxColliderDesc {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // full edge lengths [Limit: >= 0]
    bool isTrigger = false;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const BoxColliderDesc& desc = {});
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value);
};

struct SphereColliderDesc {
    glm::vec3 center{0.0f};
    float radius = 0.5f;  // [Limit: >= 0]; scaled by the largest axis of the object's scale
    bool isTrigger = false;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(const SphereColliderDesc& desc = {});
    float Radius() const { return radius; }
    void SetRadius(float value);
};

// A capsule along the object's local Y axis.
struct CapsuleColliderDesc {
    glm::vec3 center{0.0f};
    float radius = 0.5f;  // [Limit: >= 0]; scaled by the larger of the X and Z scale
    float height = 2.0f;  // end to end, caps included [Limit: >= 0]; below 2 × radius it is a sphere
    bool isTrigger = false;
};

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(const CapsuleColliderDesc& desc = {});
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
};

}  // namespace engine
