#include "detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "detail/EngineState.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/SameBits.h"
#include "engine/Transform.h"

namespace engine::detail {
namespace {

// Bullet wants unit quaternions; a long chain of products drifts.
glm::quat Normalized(const glm::quat& rotation) {
    float length = glm::length(rotation);
    return length > 0 ? rotation / length : glm::quat(1, 0, 0, 0);
}

btTransform MakePose(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(Normalized(rotation)), ToBullet(position));
}

// Smallest size Bullet gets for a box axis: a flat box still needs some thickness for its solver.
constexpr float MinimumHalfExtent = 1e-4f;

}  // namespace

namespace {

PoseKey::Local LocalOf(const Transform& transform) {
    return {transform.localPosition, transform.localRotation, transform.localScale, transform.Parent()};
}

// World pose read straight from the local fields up the chain.
PoseKey::Local Composed(const Transform& transform) {
    PoseKey::Local pose{transform.localPosition, transform.localRotation, transform.localScale, nullptr};
    for (const Transform* ancestor = transform.Parent(); ancestor; ancestor = ancestor->Parent()) {
        pose.position =
            ancestor->localPosition + ancestor->localRotation * (ancestor->localScale * pose.position);
        pose.rotation = ancestor->localRotation * pose.rotation;
        pose.scale = ancestor->localScale * pose.scale;
    }
    return pose;
}

}  // namespace

void ReadPose(const Transform& transform, PoseKey& key) {
    // Only what the count takes in is ever read back, so the levels past it are left as they are.
    key.count = 0;
    const Transform* at = &transform;
    while (at && key.count < PoseKey::Levels) {
        key.levels[key.count++] = LocalOf(*at);
        at = at->Parent();
    }
    if (at) key.rest = Composed(*at);
}

namespace {

// Bit for bit, which is a few wide loads instead of a branch per float: a field written again with
// the same value still matches, and a mismatch costs at worst a sync that finds the same shape.
bool SameLocal(const Transform& transform, const PoseKey::Local& key) {
    return SameBits(transform.localPosition, key.position) &&
           SameBits(transform.localRotation, key.rotation) && SameBits(transform.localScale, key.scale) &&
           transform.Parent() == key.parent;
}

// Out of line, so the loop over every collider stays a few instructions for the usual root object.
[[gnu::noinline]] bool AncestorsUnchanged(const Transform& parent, const PoseKey& key) {
    const Transform* at = &parent;
    for (int i = 1; i < key.count; i++) {
        if (!at || !SameLocal(*at, key.levels[i])) return false;
        at = at->Parent();
    }
    if (!at) return true;
    return key.count == PoseKey::Levels && Composed(*at) == key.rest;
}

}  // namespace

// Called for every collider before every move and query: the transform's own fields, which are
// what usually moves, are checked here and the ancestors only when there are any.
bool PoseUnchanged(const Transform& transform, const PoseKey& key) {
    if (key.count < 1 || !SameLocal(transform, key.levels[0])) return false;
    const Transform* parent = transform.Parent();
    if (!parent) return true;
    // Two levels (an object under a root, like a map's boxes): the parent's fields say it all, its
    // own parent included, which the key holds as none.
    if (key.count == 2) return SameLocal(*parent, key.levels[1]);
    return AncestorsUnchanged(*parent, key);
}

PhysicsWorld& PhysicsWorld::Get() {
    return StateOf<PhysicsWorld>(Module::Physics);
}

PhysicsWorld::PhysicsWorld() {
    ResetSettings();
    CreateBulletWorld();
    Runtime::AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    Runtime::RemoveSystem(this);
}

void PhysicsWorld::ResetSettings() {
    for (auto& name : layerNames) name.clear();
    layerNames[0] = "Default";
    layerNames[2] = "Ignore Raycast";
    collisionMasks.fill(0xFFFFFFFFu);
    gravity = {0.0f, -9.81f, 0.0f};
    autoSync = true;
    if (world) world->setGravity(detail::ToBullet(gravity));
    for (Rigidbody* rigidbody : bodies) ApplyGravity(*rigidbody);
}

void PhysicsWorld::CreateBulletWorld() {
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(configuration.get());
    // Movers take a few centimetres a frame; with Bullet's 5 cm slack about each box nearly every
    // move took a leaf out of the tree and put it back. A wider slack keeps most moves inside the
    // box the tree holds; every query still tests the shapes themselves.
    gDbvtMargin = 0.25f;
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Pairs are looked for in the step, not on every move: most moves are colliders, which never pair.
    broadphase->m_deferedcollide = true;
    // Colliders never pair with each other; only dynamic bodies make contacts.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    // Colliders are refreshed by the sync pass; the step only refreshes the dynamic bodies.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(detail::ToBullet(gravity));
}

// --- colliders -----------------------------------------------------------------------------------

void PhysicsWorld::UpdateMembership(Collider& collider) {
    ColliderBody& body = *collider.body;
    bool wanted = collider.enabled && collider.hierarchyActive;
    if (wanted && body.registryIndex < 0) {
        Register(collider);
        body.dirty = true;
        SyncNow(collider);
    } else if (!wanted && body.registryIndex >= 0) {
        RemoveFromBullet(body);
        Unregister(collider);
    } else {
        return;
    }
    if (dynamic_cast<CharacterController*>(&collider)) Retrack(collider.Owner());
    MarkBodyShapeDirty(collider.Owner());
}

void PhysicsWorld::Register(Collider& collider) {
    ColliderBody& body = *collider.body;
    body.tracked = ShouldTrack(collider);
    auto& list = ListOf(body);
    body.registryIndex = static_cast<int>(list.size());
    list.push_back({&collider.GetTransform(), &collider, PoseKey{}});
    membershipEpoch++;
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderBody& body = *collider.body;
    auto& list = ListOf(body);
    int index = body.registryIndex;
    list[index] = list.back();
    list[index].collider->body->registryIndex = index;
    list.pop_back();
    body.registryIndex = -1;
    membershipEpoch++;
}

bool PhysicsWorld::ShouldTrack(Collider& collider) {
    if (!collider.enabled || !collider.hierarchyActive) return false;
    for (auto& component : collider.Owner().Components())
        if (auto* mover = dynamic_cast<CharacterController*>(component.get()))
            if (mover == &collider || mover->body->registryIndex >= 0) return true;
    return false;
}

void PhysicsWorld::Retrack(GameObject& object) {
    for (auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->body->registryIndex < 0) continue;
        if (collider->body->tracked == ShouldTrack(*collider)) continue;
        SyncEntry entry = ListOf(*collider->body)[collider->body->registryIndex];
        Unregister(*collider);
        Register(*collider);
        ListOf(*collider->body)[collider->body->registryIndex].seen = entry.seen;
    }
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    collider.body->dirty = true;
    if (collider.body->registryIndex < 0) return;
    SyncNow(collider);
    MarkBodyShapeDirty(collider.Owner());
}

void PhysicsWorld::SyncLoose() {
    for (SyncEntry& entry : loose) {
        if (PoseUnchanged(*entry.transform, entry.seen)) continue;
        SyncNow(*entry.collider);
    }
}

void PhysicsWorld::SyncAll() {
    SyncLoose();
    for (SyncEntry& entry : tracked) {
        if (PoseUnchanged(*entry.transform, entry.seen)) continue;
        SyncNow(*entry.collider);
    }
}

void PhysicsWorld::SyncObject(GameObject& object) {
    for (auto& component : object.Components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()))
            if (collider->body->registryIndex >= 0) SyncNow(*collider);
}

void PhysicsWorld::SyncObjectOf(Collider& collider) {
    ColliderBody& body = *collider.body;
    if (body.siblingsEpoch != membershipEpoch) {
        body.siblings.clear();
        for (auto& component : collider.Owner().Components())
            if (auto* other = dynamic_cast<Collider*>(component.get()))
                if (other->body->registryIndex >= 0) body.siblings.push_back(other);
        body.siblingsEpoch = membershipEpoch;
    }
    for (Collider* other : body.siblings) SyncNow(*other);
}

void PhysicsWorld::SyncIfMoved(Collider& collider) {
    ColliderBody& body = *collider.body;
    if (body.registryIndex < 0) return;
    const SyncEntry& entry = ListOf(body)[body.registryIndex];
    // SyncNow would work out the same shape from the same fields and keep what it has.
    if (!body.dirty && body.inBullet && PoseUnchanged(*entry.transform, entry.seen)) return;
    SyncNow(collider);
}

void PhysicsWorld::SyncNow(Collider& collider) {
    ColliderBody& body = *collider.body;
    if (body.registryIndex < 0) return;
    SyncEntry& entry = ListOf(body)[body.registryIndex];
    ReadPose(*entry.transform, entry.seen);
    const Transform& transform = *entry.transform;
    glm::vec3 center = transform.TransformPoint(collider.center);
    glm::quat rotation = collider.upright ? glm::quat(1, 0, 0, 0) : Normalized(transform.Rotation());
    glm::vec3 scale = transform.LossyScale();
    if (!IsFinite(center) || !IsFinite(rotation) || !IsFinite(scale)) {
        // A broken pose would poison the broadphase tree for every query; keep it out until mended.
        RemoveFromBullet(body);
        return;
    }
    WorldShape shape = MakeWorldShape(collider.shape, collider.size, collider.radius, collider.height, center,
                                      rotation, scale);
    // Turned or moved in a way the shape does not show (a mover turning about its axis): Bullet's
    // copy is still right, and refreshing its tree entry costs more than the rest of the sync.
    if (!body.dirty && body.inBullet && SameShape(shape, body.world)) return;
    body.world = shape;
    RebuildShape(body, collider);
    body.dirty = false;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.object.setCollisionFlags(flags);
    body.object.setWorldTransform(MakePose(center, rotation));
    if (!body.inBullet)
        AddToBullet(body, collider);
    else
        world->updateSingleAabb(&body.object);
    glm::vec3 low, high;
    BoundsOf(body.world, low, high);
    grid.Place(body, low, high);
}

void PhysicsWorld::RebuildShape(ColliderBody& body, Collider& collider) {
    const WorldShape& shape = body.world;
    std::unique_ptr<btCollisionShape> made;
    switch (collider.shape) {
        case ColliderShape::Box: {
            glm::vec3 half = glm::max(shape.halfExtents, glm::vec3(MinimumHalfExtent));
            if (body.shape && half == body.builtHalfExtents) return;
            body.builtHalfExtents = half;
            made = std::make_unique<btBoxShape>(detail::ToBullet(half));
            break;
        }
        case ColliderShape::Sphere:
            if (body.shape && shape.radius == body.builtRadius) return;
            body.builtRadius = shape.radius;
            made = std::make_unique<btSphereShape>(shape.radius);
            break;
        case ColliderShape::Capsule:
            if (body.shape && shape.radius == body.builtRadius && shape.halfSegment == body.builtHalfSegment)
                return;
            body.builtRadius = shape.radius;
            body.builtHalfSegment = shape.halfSegment;
            made = std::make_unique<btCapsuleShape>(shape.radius, shape.halfSegment * 2);
            break;
    }
    if (body.inBullet && body.object.getBroadphaseHandle())
        broadphase->getOverlappingPairCache()->cleanProxyFromPairs(body.object.getBroadphaseHandle(),
                                                                   dispatcher.get());
    body.object.setCollisionShape(made.get());
    body.shape = std::move(made);
}

void PhysicsWorld::AddToBullet(ColliderBody& body, Collider& collider) {
    body.object.setUserIndex(ColliderTag);
    body.object.setUserPointer(&collider);
    body.collider = &collider;
    world->addCollisionObject(&body.object, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, so the step's own bounding-box pass skips it; the sync pass keeps it current.
    body.object.setActivationState(ISLAND_SLEEPING);
    body.inBullet = true;
}

void PhysicsWorld::RemoveFromBullet(ColliderBody& body) {
    if (!body.inBullet) return;
    world->removeCollisionObject(&body.object);
    grid.Remove(body);
    body.inBullet = false;
}

float PhysicsWorld::LimitDistance(const glm::vec3& origin, float maxDistance, float radius) const {
    btVector3 low, high;
    broadphase->getBroadphaseAabb(low, high);
    glm::vec3 farthest = glm::max(glm::abs(ToGlm(low) - origin), glm::abs(ToGlm(high) - origin));
    // Past the farthest corner of everything there is nothing left to meet.
    float reach = glm::length(farthest) + radius + 1.0f;
    return std::min(maxDistance, reach);
}

// --- contacts between bodies and colliders --------------------------------------------------------

bool PhysicsWorld::PairCollides(const btCollisionObject* objectA, const btCollisionObject* objectB) {
    bool bodyA = objectA->getUserIndex() == BodyTag;
    bool bodyB = objectB->getUserIndex() == BodyTag;
    if (!bodyA && !bodyB) return false;
    if (!bodyA) {
        std::swap(objectA, objectB);
        std::swap(bodyA, bodyB);
    }
    auto* rigidbody = static_cast<Rigidbody*>(objectA->getUserPointer());
    if (!rigidbody->proxy->solid) return false;
    PhysicsWorld& physics = Get();
    const GameObject& owner = rigidbody->Owner();
    if (bodyB) {
        auto* other = static_cast<Rigidbody*>(objectB->getUserPointer());
        return other->proxy->solid && physics.LayersCollide(owner.layer, other->Owner().layer);
    }
    auto* collider = AsCollider(objectB);
    if (!collider || collider->isTrigger) return false;
    // The body's own colliders stand where the body is; they must not push it.
    if (collider->GetTransform().IsChildOf(owner.GetTransform())) return false;
    return physics.LayersCollide(owner.layer, collider->Owner().layer);
}

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxyA,
                                                       btBroadphaseProxy* proxyB) const {
    return PairCollides(static_cast<const btCollisionObject*>(proxyA->m_clientObject),
                        static_cast<const btCollisionObject*>(proxyB->m_clientObject));
}

bool PhysicsWorld::Dispatcher::needsCollision(const btCollisionObject* bodyA,
                                              const btCollisionObject* bodyB) {
    // Pairs are kept while their boxes overlap; layers or triggers may have changed since.
    return PairCollides(bodyA, bodyB) && btCollisionDispatcher::needsCollision(bodyA, bodyB);
}

// --- rigid bodies --------------------------------------------------------------------------------

void PhysicsWorld::UpdateMembership(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy;
    if (rigidbody.hierarchyActive && proxy.registryIndex < 0) {
        proxy.registryIndex = static_cast<int>(bodies.size());
        bodies.push_back(&rigidbody);
    } else if (!rigidbody.hierarchyActive && proxy.registryIndex >= 0) {
        RemoveBodyFromBullet(rigidbody);
        int index = proxy.registryIndex;
        bodies[index] = bodies.back();
        bodies[index]->proxy->registryIndex = index;
        bodies.pop_back();
        proxy.registryIndex = -1;
        return;
    }
    if (proxy.registryIndex < 0) return;
    if (rigidbody.isKinematic)
        RemoveBodyFromBullet(rigidbody);
    else if (!proxy.inBullet)
        AddBodyToBullet(rigidbody);
}

void PhysicsWorld::MarkBodyShapeDirty(GameObject& object) {
    if (auto* rigidbody = object.GetComponent<Rigidbody>()) rigidbody->proxy->dirty = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy;
    GameObject& owner = rigidbody.Owner();
    SyncObject(owner);
    const Transform& transform = owner.GetTransform();
    glm::vec3 position = transform.Position();
    glm::quat rotation = Normalized(transform.Rotation());

    Collider* source = nullptr;
    for (auto& component : owner.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->enabled && !collider->isTrigger && collider->body->inBullet) {
            source = collider;
            break;
        }
    }
    proxy.body.reset();
    proxy.compound.reset();
    proxy.childShape.reset();
    proxy.placeholder.reset();
    btCollisionShape* shape = nullptr;
    btVector3 inertia(0, 0, 0);
    const btScalar mass = 1;
    proxy.solid = source != nullptr;
    if (source) {
        const WorldShape& world = source->body->world;
        switch (world.kind) {
            case ColliderShape::Box:
                proxy.childShape = std::make_unique<btBoxShape>(
                    detail::ToBullet(glm::max(world.halfExtents, glm::vec3(MinimumHalfExtent))));
                break;
            case ColliderShape::Sphere:
                proxy.childShape = std::make_unique<btSphereShape>(world.radius);
                break;
            case ColliderShape::Capsule:
                proxy.childShape = std::make_unique<btCapsuleShape>(world.radius, world.halfSegment * 2);
                break;
        }
        glm::quat inverse = glm::inverse(rotation);
        btTransform local = MakePose(inverse * (world.center - position), inverse * world.rotation);
        proxy.compound = std::make_unique<btCompoundShape>(false, 1);
        proxy.compound->addChildShape(local, proxy.childShape.get());
        shape = proxy.compound.get();
    } else {
        proxy.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = proxy.placeholder.get();
    }
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = MakePose(position, rotation);
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.body->setUserIndex(BodyTag);
    proxy.body->setUserPointer(&rigidbody);
    if (!proxy.solid)
        proxy.body->setCollisionFlags(proxy.body->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
    proxy.writtenPosition = position;
    proxy.writtenRotation = transform.Rotation();
    proxy.dirty = false;
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy;
    RebuildBody(rigidbody);
    btRigidBody& body = *proxy.body;
    world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.setActivationState(DISABLE_DEACTIVATION);
    ApplyGravity(rigidbody);
    body.setLinearVelocity(detail::ToBullet(rigidbody.velocity));
    proxy.inBullet = true;
}

void PhysicsWorld::ApplyGravity(Rigidbody& rigidbody) {
    btRigidBody* body = rigidbody.proxy->body.get();
    if (!body) return;
    int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rigidbody.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(flags);
    body->setGravity(rigidbody.useGravity ? detail::ToBullet(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy;
    if (!proxy.inBullet) return;
    rigidbody.velocity = ToGlm(proxy.body->getLinearVelocity());
    world->removeRigidBody(proxy.body.get());
    proxy.inBullet = false;
}

void PhysicsWorld::SyncBodyNow(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy;
    if (!proxy.inBullet) return;
    const Transform& transform = rigidbody.GetTransform();
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    if (position == proxy.writtenPosition && rotation == proxy.writtenRotation) return;
    if (!IsFinite(position) || !IsFinite(rotation)) return;
    btTransform pose = MakePose(position, rotation);
    proxy.body->setWorldTransform(pose);
    proxy.body->setInterpolationWorldTransform(pose);
    world->updateSingleAabb(proxy.body.get());
    proxy.writtenPosition = position;
    proxy.writtenRotation = rotation;
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld::OnFrameStart() {
    SyncAll();
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    Step(fixedDelta);
}

void PhysicsWorld::Step(float fixedDelta) {
    bool anyDynamic = false;
    for (Rigidbody* rigidbody : bodies) {
        Transform& transform = rigidbody->GetTransform();
        if (rigidbody->pendingPosition) transform.SetPosition(*std::exchange(rigidbody->pendingPosition, {}));
        if (rigidbody->pendingRotation)
            transform.SetRotation(Normalized(*std::exchange(rigidbody->pendingRotation, {})));
        anyDynamic = anyDynamic || rigidbody->proxy->inBullet;
    }
    SyncAll();
    if (!anyDynamic) return;
    for (Rigidbody* rigidbody : bodies) {
        BodyProxy& proxy = *rigidbody->proxy;
        if (!proxy.inBullet) continue;
        if (proxy.dirty) {
            RemoveBodyFromBullet(*rigidbody);
            AddBodyToBullet(*rigidbody);
        } else {
            SyncBodyNow(*rigidbody);  // the game may have teleported it
        }
    }
    world->stepSimulation(fixedDelta, 0);
    for (Rigidbody* rigidbody : bodies) {
        BodyProxy& proxy = *rigidbody->proxy;
        if (!proxy.inBullet) continue;
        const btTransform& pose = proxy.body->getWorldTransform();
        Transform& transform = rigidbody->GetTransform();
        transform.SetPosition(ToGlm(pose.getOrigin()));
        transform.SetRotation(ToGlm(pose.getRotation()));
        proxy.writtenPosition = transform.Position();
        proxy.writtenRotation = transform.Rotation();
    }
    SyncAll();
}

void PhysicsWorld::OnReset() {
    ResetSettings();
    scratchColliders.clear();
    scratchStarts.clear();
    scratchShapes.clear();
    scratchReach.clear();
    // A world with nothing left in it starts over, so runs after a reset repeat exactly.
    if (loose.empty() && tracked.empty() && bodies.empty()) CreateBulletWorld();
}

}  // namespace engine::detail
