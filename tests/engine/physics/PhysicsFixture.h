/*
 * Gives the physics tests a shared base: a runtime reset before and after each test, four named
 * layers, and helpers that create an object with one collider in a single call. Object does the
 * common part and the shape helpers add their component to what it returns. The scene owns what
 * they create; tests get plain pointers, which end with the Reset in TearDown at the latest.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <glm/vec3.hpp>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Loop.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

namespace physics_test {

// Layers of the small test scene, named as the battle names its own.
constexpr int GroundLayer = 8;
constexpr int ObstacleLayer = 9;
constexpr int PlayerLayer = 10;
constexpr int EnemyLayer = 11;

inline std::uint32_t Bit(int layer) {
    // The layer has to be 0 to 31, as a wider shift is undefined. Bit(8) gives 256.
    return 1u << layer;
}

inline std::string Show(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-3f) {
    glm::vec3 d = glm::abs(actual - expected);
    // Compares axis by axis, not by distance. A NaN on any axis makes its comparison false, so it
    // counts as a failure.
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting also clears the registered layer names, so they are set after it.
        engine::Runtime::Reset();
        engine::Physics::SetLayerName(GroundLayer, "Ground");
        engine::Physics::SetLayerName(ObstacleLayer, "Obstacle");
        engine::Physics::SetLayerName(PlayerLayer, "PlayerFighter");
        engine::Physics::SetLayerName(EnemyLayer, "EnemyFighter");
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static engine::GameObject* Object(const char* name, const glm::vec3& position, int layer,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        // Layer and position are set before a helper adds the collider, so it starts out in its
        // final place.
        object->layer = layer;
        object->GetTransform().SetPosition(position);
        return object;
    }
    static engine::BoxCollider* Box(const char* name, const glm::vec3& position, const glm::vec3& size,
                                    int layer = 0, bool trigger = false) {
        return Object(name, position, layer)
            ->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = size, .isTrigger = trigger});
    }
    static engine::SphereCollider* Sphere(const char* name, const glm::vec3& position, float radius,
                                          int layer = 0, bool trigger = false) {
        return Object(name, position, layer)
            ->AddComponent<engine::SphereCollider>(
                engine::SphereColliderDesc{.radius = radius, .isTrigger = trigger});
    }
    // The height is the full one, with both round ends included.
    static engine::CapsuleCollider* Capsule(const char* name, const glm::vec3& position, float radius,
                                            float height, int layer = 0) {
        return Object(name, position, layer)
            ->AddComponent<engine::CapsuleCollider>(
                engine::CapsuleColliderDesc{.radius = radius, .height = height});
    }
};

}  // namespace physics_test
