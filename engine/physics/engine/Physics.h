#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/LayerMask.h"
#include "engine/Ray.h"

namespace engine {

class Collider;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

// One hit of a cast. A cast that starts inside or touching a collider reports it at distance 0, with
// the point of that collider nearest the cast origin (the origin itself when it lies inside).
struct RaycastHit {
    glm::vec3 point{0.0f};   // on the hit collider's surface
    glm::vec3 normal{0.0f};  // unit, facing the caster
    float distance = 0;      // how far the ray or the sphere's centre travelled
    Collider* collider = nullptr;

    Transform* GetTransform() const;  // the hit collider's object
};

// The physics world: layers, queries and the fixed step. Queries see every collider where its
// object is now, moved or not since the last step (see SetAutoSyncTransforms).
class Physics {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // What casts see when given no mask: every layer but "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Layers 0 "Default" and 2 "Ignore Raycast" are named from the start. An empty name clears one.
    static void SetLayerName(int layer, std::string_view name);
    // Whether colliders of the two layers pass through each other (movers and rigid bodies).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& value);

    // On (the default), every query first picks up transforms changed since the last look: one cheap
    // pass over the colliders. Objects that carry an enabled character mover are left out of that
    // pass, as the mover's Move keeps them current; anything else done to them (a teleport while
    // the mover is on, a turn) counts from the next frame start, fixed step or SyncTransforms.
    // Off, moved objects reach the world only at those points; movers and rigid bodies keep their
    // own colliders current either way.
    static void SetAutoSyncTransforms(bool value);
    static bool AutoSyncTransforms();
    static void SyncTransforms();

    // --- Ray casts. `direction` need not be unit length; a zero direction finds nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
        LayerMask mask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Fills `results` (cleared first, its storage reused); returns the count.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                          std::vector<RaycastHit>& results, float maxDistance = Infinity,
                          LayerMask mask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // --- Sphere casts: a sphere of `radius` swept from `origin` along `direction`.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider the sphere meets, nearest first.
    static std::vector<RaycastHit> SphereCastAll(
        const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance = Infinity,
        LayerMask mask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             std::vector<RaycastHit>& results, float maxDistance = Infinity,
                             LayerMask mask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // --- Overlaps: colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Back to a fresh world: layer names, collision matrix, gravity and sync mode to their defaults.
    // Runtime::Reset calls it after destroying every object.
    static void Reset();
};

}  // namespace engine
