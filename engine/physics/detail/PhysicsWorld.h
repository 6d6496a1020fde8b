#pragma once

// The Bullet side of the physics module. Only the module's own .cpp files include this.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "detail/ShapeGrid.h"
#include "detail/ShapeMath.h"
#include "engine/Collider.h"
#include "engine/LayerMask.h"
#include "engine/Loop.h"
#include "engine/Rigidbody.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// What a Bullet object stands for, in its user index.
constexpr int ColliderTag = 1;
constexpr int BodyTag = 2;

// Layers outside 0..31 behave as the default layer rather than shifting past the mask.
inline std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 1u;
}
inline int LayerIndex(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// What a transform's world pose is made of: the local fields of the transform and its nearest
// ancestors as they stand, and the composed world pose of any ancestor past those. Checking it
// is a plain comparison of fields; only a change there can move the world pose.
struct PoseKey {
    static constexpr int Levels = 3;
    struct Local {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        bool operator==(const Local&) const = default;
    };
    std::array<Local, Levels> levels;
    int count = -1;  // levels in use; a key never read matches nothing
    Local rest;      // the world pose of levels[Levels - 1].parent, when there is one
};
void ReadPose(const Transform& transform, PoseKey& key);
// Whether the transform's world pose is made of what the key holds; false when unsure.
bool PoseUnchanged(const Transform& transform, const PoseKey& key);

// Its place in the grid holds the bounds of `world` while the collider is in Bullet.
struct ColliderBody : GridSlot {
    btCollisionObject object;
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    WorldShape world;            // where the shape is now, for exact tests
    glm::vec3 builtScale{0.0f};  // the scaled sizes the Bullet shape was made for
    glm::vec3 builtHalfExtents{-1.0f};
    float builtRadius = -1;
    float builtHalfSegment = -1;
    int registryIndex = -1;  // in PhysicsWorld's lists while in the world, else -1
    bool tracked = false;    // kept current by a mover on its object (see SyncLoose)
    bool inBullet = false;   // false while the object's pose is not finite
    bool dirty = true;       // sizes, centre or trigger changed since the last sync
    // The colliders in the world on this one's object, itself included, as of siblingsEpoch.
    std::vector<Collider*> siblings;
    std::uint64_t siblingsEpoch = 0;
};

struct BodyProxy {
    std::unique_ptr<btCollisionShape> childShape;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // for a body without a collider of its own
    std::unique_ptr<btRigidBody> body;
    glm::vec3 writtenPosition{0.0f};  // the pose the last step gave the transform
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int registryIndex = -1;
    bool inBullet = false;
    bool solid = false;  // has a collider shape to collide with
    bool dirty = true;   // the object's colliders changed: rebuild the shape
};

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    // --- settings
    std::array<std::string, 32> layerNames;
    std::array<std::uint32_t, 32> collisionMasks;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSync = true;
    void ResetSettings();
    bool LayersCollide(int layerA, int layerB) const {
        return (collisionMasks[LayerIndex(layerA)] & LayerBit(layerB)) != 0;
    }

    btDiscreteDynamicsWorld& World() { return *world; }

    // --- colliders
    // Puts the collider in or out of the world by its enabled flag and its object's activity.
    void UpdateMembership(Collider& collider);
    void MarkDirty(Collider& collider);
    // Brings every collider whose object moved up to date; the check is one pass over them.
    void SyncAll();
    // The same for colliders without a mover on their object. Colliders on an object with an
    // enabled mover are refreshed by its Move and by the full pass at each frame start and fixed
    // step, which keeps the pass before each query short in crowded battles.
    void SyncLoose();
    void SyncIfAuto() {
        if (autoSync) SyncLoose();
    }
    // Brings one collider up to date now, whatever its cached pose says.
    void SyncNow(Collider& collider);
    // The same, skipping the work when nothing the shape is made of changed since it was last seen.
    void SyncIfMoved(Collider& collider);
    // Whether a query may report this Bullet object: a collider that passes mask and trigger rules.
    static Collider* AsCollider(const btCollisionObject* object) {
        return object->getUserIndex() == ColliderTag ? static_cast<Collider*>(object->getUserPointer())
                                                     : nullptr;
    }
    static const WorldShape& ShapeOf(const Collider& collider) { return collider.body->world; }
    static std::uint64_t SerialOf(const Collider& collider) { return collider.serial; }
    static bool InWorld(const Collider& collider) { return collider.body->inBullet; }
    static btCollisionObject& ObjectOf(Collider& collider) { return collider.body->object; }
    // Brings the colliders of one object up to date now.
    void SyncObject(GameObject& object);
    // The same for the object this collider is on, without looking through its components again
    // until a collider comes or goes.
    void SyncObjectOf(Collider& collider);
    // Calls visit(Collider&) once for each collider in the world whose bounds overlap the box; in
    // the order of the grid, not Bullet's.
    template <typename Visit>
    void ForCollidersIn(const glm::vec3& low, const glm::vec3& high, Visit&& visit) {
        grid.Query(low, high, [&](GridSlot& slot) { visit(*static_cast<ColliderBody&>(slot).collider); });
    }
    // A cast's length when asked for "no limit": far enough to leave every collider behind.
    float LimitDistance(const glm::vec3& origin, float maxDistance, float radius) const;

    // --- rigid bodies
    void UpdateMembership(Rigidbody& rigidbody);
    // The colliders on this object changed; a body there rebuilds its shape.
    void MarkBodyShapeDirty(GameObject& object);
    void SyncBodyNow(Rigidbody& rigidbody);
    void ApplyGravity(Rigidbody& rigidbody);

    // --- EngineSystem
    void OnFrameStart() override;
    void OnFixedStep(float fixedDelta) override;
    void OnReset() override;

    // Reusable buffers for queries, so a query allocates nothing once warmed up.
    std::vector<Collider*> scratchColliders;
    std::vector<std::pair<Collider*, glm::vec3>> scratchStarts;
    std::vector<const WorldShape*> scratchShapes;  // what a mover may meet in one move
    // Of those, what its sweeps reach, with what each sweep tests of it first.
    struct Reachable {
        const WorldShape* shape;
        bool floorUnder;  // flat floor under the whole move, met only from above
        float reach;      // HorizontalBound of the shape plus the mover's radius
    };
    std::vector<Reachable> scratchReach;

private:
    friend class EngineState;
    PhysicsWorld();
    void CreateBulletWorld();
    void RebuildShape(ColliderBody& body, Collider& collider);
    void AddToBullet(ColliderBody& body, Collider& collider);
    void RemoveFromBullet(ColliderBody& body);
    void RebuildBody(Rigidbody& rigidbody);
    void RemoveBodyFromBullet(Rigidbody& rigidbody);
    void AddBodyToBullet(Rigidbody& rigidbody);
    void Step(float fixedDelta);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    static bool ShouldTrack(Collider& collider);
    // A mover on this object came or went: its colliders change lists.
    void Retrack(GameObject& object);

    struct SyncEntry {
        const Transform* transform;
        Collider* collider;
        PoseKey seen;
    };
    std::vector<SyncEntry> loose;
    std::vector<SyncEntry> tracked;
    std::vector<SyncEntry>& ListOf(const ColliderBody& body) { return body.tracked ? tracked : loose; }
    std::vector<Rigidbody*> bodies;
    std::uint64_t membershipEpoch = 1;
    ShapeGrid grid;  // counts colliders coming into and leaving the lists

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override;
    };
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* bodyA, const btCollisionObject* bodyB) override;
    };
    static bool PairCollides(const btCollisionObject* objectA, const btCollisionObject* objectB);

    PairFilter pairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine::detail
