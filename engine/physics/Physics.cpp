/*
 * Answers ray casts, sphere casts and sphere overlaps against the colliders held by PhysicsWorld,
 * and passes layer, gravity and sync settings on to it. The public queries are thin wrappers:
 * casts go through RaycastQuery or SphereCastQuery, overlaps through an OverlapCollector. A query
 * rejects bad input first, then calls SyncIfAuto so moved transforms count, and only then looks
 * anything up through a QueryFilter. Rays and general sweeps run in Bullet, overlaps run on the
 * grid in PhysicsWorld, and simple sphere casts are solved exactly. Sphere casts borrow scratch
 * lists from the shared PhysicsWorld, so one must finish before another begins.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "detail/PhysicsWorld.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

using detail::PhysicsWorld;

// Null when the hit holds no collider, as in a default RaycastHit.
Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

namespace {

// --- shared query plumbing ----------------------------------------------------------------------

// Which colliders a query may report.
struct QueryFilter {
    std::uint32_t mask;
    bool includeTriggers;
    // Borrowed, so the list must outlive the filter and its copies. Being non-null matters by
    // itself, even with an empty list: RayCallback then stops dropping colliders that contain the
    // origin.
    const std::vector<std::pair<Collider*, glm::vec3>>* excluded = nullptr;  // already reported

    // An object that AsCollider does not resolve to a collider is rejected, so the callbacks may
    // use the collider without a null check.
    Collider* Accept(const btCollisionObject* object) const {
        Collider* collider = PhysicsWorld::AsCollider(object);
        return collider ? Accept(*collider) : nullptr;
    }
    Collider* Accept(Collider& candidate) const {
        Collider* collider = &candidate;
        // The layer is read from the owner at query time, so a layer change counts from the next
        // query without a sync.
        if ((mask & detail::LayerBit(collider->Owner().layer)) == 0) return nullptr;
        if (!includeTriggers && collider->IsTrigger()) return nullptr;
        if (excluded)
            for (const auto& entry : *excluded)
                if (entry.first == collider) return nullptr;
        return collider;
    }
    Collider* Accept(const btBroadphaseProxy* proxy) const {
        // Bullet keeps the collision object in the proxy's client pointer, which is what makes
        // this cast valid.
        return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) {
    return {mask.value, triggers == QueryTriggerInteraction::Collide};
}

// Equal distances fall back to the serial, because std::sort does not keep the order of equal
// items. Without it, several start hits at distance 0 could come out in a different order from run
// to run. Both hits must have a collider.
bool ByDistance(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return PhysicsWorld::SerialOf(*a.collider) < PhysicsWorld::SerialOf(*b.collider);
}

// A cast's direction made unit length, or false when the request can find nothing.
bool PrepareCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
    if (!detail::IsFinite(origin) || !detail::IsFinite(direction)) return false;
    // NaN needs its own test because NaN < 0 is false. Infinity passes and is cut down later by
    // LimitDistance. Zero passes too: a ray then finds nothing, but a sphere cast still reports
    // what it already touches.
    if (std::isnan(maxDistance) || maxDistance < 0) return false;
    float length = glm::length(direction);
    // The negated comparison also catches NaN. Finite input can still overflow here: (1e30, 0, 0)
    // squares beyond the float range, its length becomes infinite, and the cast is refused.
    if (!(length > 1e-12f) || !std::isfinite(length)) return false;
    unit = direction / length;
    return true;
}

// The normal Bullet gives may face either way; a hit normal faces back along the cast.
glm::vec3 FacingNormal(const btVector3& normal, const glm::vec3& direction) {
    glm::vec3 result = detail::ToGlm(normal);
    float length = glm::length(result);
    // A normal too short to normalise is replaced by the reverse of the cast direction, so the
    // division never blows up.
    result = length > 1e-12f ? result / length : -direction;
    // With a cast going down, (0, -1, 0), a normal of (0, -1, 0) gives a dot product of 1 and is
    // flipped to (0, 1, 0).
    return glm::dot(result, direction) > 0 ? -result : result;
}

// Every accepted collider whose shape touches the sphere, with the point of it nearest the centre.
struct OverlapCollector {
    // Held by reference, so the filter must outlive the collector, and changes made to it in
    // between are seen.
    const QueryFilter& filter;
    glm::vec3 center;
    float radius;
    // Both output lists are optional and are appended to, not cleared. With neither set, only
    // `found` tells the result.
    std::vector<std::pair<Collider*, glm::vec3>>* points = nullptr;
    std::vector<Collider*>* colliders = nullptr;
    bool stopAtFirst = false;
    bool found = false;

    OverlapCollector(const QueryFilter& filter, const glm::vec3& center, float radius)
        : filter(filter), center(center), radius(radius) {}

    void Offer(Collider& candidate) {
        // The grid walk is not told to stop, so later candidates still arrive and are turned away
        // here before any shape work.
        if (found && stopAtFirst) return;
        Collider* collider = filter.Accept(candidate);
        if (!collider) return;
        const detail::WorldShape& shape = PhysicsWorld::ShapeOf(*collider);
        glm::vec3 nearest = detail::ClosestPoint(shape, center);
        glm::vec3 offset = nearest - center;
        // Compares squares to avoid a root, and counts bare contact as a hit: with radius 2 and a
        // nearest point 2 away, 4 > 4 is false, so the collider is kept.
        if (glm::dot(offset, offset) > radius * radius) return;
        found = true;
        if (points) points->emplace_back(collider, nearest);
        if (colliders) colliders->push_back(collider);
    }
};

// Every caller of this sorts what it finds or only asks whether there is any, so the colliders come
// from the mover's grid, which holds the same ones as Bullet's tree for much less in a crowd.
void RunOverlap(OverlapCollector& collector) {
    // A hair of slack so shapes that just touch the sphere are still offered.
    const glm::vec3 extent(collector.radius + 1e-4f);
    // The box only preselects. A shape that reaches into a corner of the box but not the sphere is
    // dropped by the distance test in Offer.
    PhysicsWorld::Get().ForCollidersIn(collector.center - extent, collector.center + extent,
                                       [&](Collider& candidate) { collector.Offer(candidate); });
}

// The hit for a cast that starts touching or inside a collider.
RaycastHit StartHit(Collider* collider, const glm::vec3& nearest, const glm::vec3& origin,
                    const glm::vec3& direction) {
    RaycastHit hit;
    hit.collider = collider;
    hit.point = nearest;
    hit.distance = 0;
    glm::vec3 away = origin - nearest;
    float length = glm::length(away);
    // The normal points from the touched point to the sphere's centre: origin (0, 1, 0) over
    // nearest (0, 0, 0) gives (0, 1, 0). When the two coincide there is no such direction, so the
    // reverse of the cast stands in.
    hit.normal = length > 1e-6f ? away / length : -direction;
    return hit;
}

// --- ray casts ----------------------------------------------------------------------------------

struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    std::vector<RaycastHit>* all = nullptr;  // every hit, or else only the nearest
    RaycastHit nearest;

    RayCallback(const QueryFilter& filter, const glm::vec3& origin, const glm::vec3& direction, float length)
        : filter(filter), origin(origin), direction(direction), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy) != nullptr; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = PhysicsWorld::AsCollider(result.m_collisionObject);
        // A ray does not see the collider it starts inside (probes cast from within a body rely on it),
        // unless a sphere cast already reported it as a start hit.
        if (!filter.excluded && detail::ContainsPoint(PhysicsWorld::ShapeOf(*collider), origin))
            return m_closestHitFraction;
        // Bullet may hand over the normal in the object's own space; the object's rotation then
        // brings it into world space.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = collider;
        // The fraction runs from 0 to 1 along the shortened ray, so 0.25 of a length of 20 is 5.
        // `direction` must be unit length for the point below to agree.
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        hit.normal = FacingNormal(normal, direction);
        // Collecting leaves the closest fraction as it was, so farther hits are still reported.
        // They arrive in no useful order and the caller sorts them.
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() tests this pointer, so CastRay would see a miss without it.
        m_collisionObject = result.m_collisionObject;
        nearest = hit;
        return result.m_hitFraction;
    }
};

bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Turns even an infinite distance into a finite end point. If everything lies within (3, 4, 0)
    // of the origin, the reach is 5 plus a margin of 1, so the ray is 6 long.
    float length = physics.LimitDistance(origin, maxDistance, 0);
    if (length <= 0) return false;
    RayCallback callback(filter, origin, direction, length);
    callback.all = all;
    // The list may already hold start hits from a sphere cast, so success is judged by growth, not
    // by size.
    std::size_t before = all ? all->size() : 0;
    physics.World().rayTest(detail::ToBullet(origin), detail::ToBullet(origin + direction * length),
                            callback);
    // Must come before the hasHit() test, because the collecting mode never sets the pointer that
    // it reads.
    if (all) return all->size() > before;
    if (!callback.hasHit()) return false;
    if (nearest) *nearest = callback.nearest;
    return true;
}

bool RaycastQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                  QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    glm::vec3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) return false;
    PhysicsWorld::Get().SyncIfAuto();
    bool hit = CastRay(origin, unit, maxDistance, MakeFilter(mask, triggers), nearest, all);
    // Sorts the whole list, which is right because the callers pass in an empty one.
    if (all) std::sort(all->begin(), all->end(), ByDistance);
    return hit;
}

// --- sphere casts -------------------------------------------------------------------------------

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit nearest;
    // Kept separately because hasHit() for convex sweeps goes by the fraction being below 1, which
    // would miss a hit exactly at the end.
    bool found = false;

    SweepCallback(const QueryFilter& filter, const glm::vec3& origin, const glm::vec3& direction,
                  float length)
        : filter(filter), origin(origin), direction(direction), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy) != nullptr; }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = PhysicsWorld::AsCollider(result.m_hitCollisionObject);
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = collider;
        hit.distance = result.m_hitFraction * length;
        hit.point = detail::ToGlm(result.m_hitPointLocal);  // Bullet passes the world point here
        hit.normal = FacingNormal(normal, direction);
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        nearest = hit;
        found = true;
        return result.m_hitFraction;
    }
};

// Every accepted collider whose box meets the box around a cast.
struct CastCandidates : btBroadphaseAabbCallback {
    const QueryFilter& filter;
    std::vector<Collider*>& found;

    CastCandidates(const QueryFilter& filter, std::vector<Collider*>& found) : filter(filter), found(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (Collider* collider = filter.Accept(proxy)) found.push_back(collider);
        return true;
    }
};

// The nearest hit of a sphere cast worked out exactly, for the usual case of a cast among upright
// shapes (fighters' capsules, floor and obstacle boxes): Bullet's general sweep costs many times
// more. False when some shape on the way needs Bullet's sweep; `swept` says whether it hit.
bool ExactSphereCast(PhysicsWorld& physics, const QueryFilter& filter, const glm::vec3& origin,
                     const glm::vec3& unit, float length, float radius, RaycastHit& nearest, bool& swept) {
    const glm::vec3 end = origin + unit * length;
    const glm::vec3 reach(radius + 1e-3f);
    // Cleared on entry because an early return of false leaves the candidates in it.
    std::vector<Collider*>& candidates = physics.scratchColliders;
    candidates.clear();
    CastCandidates callback(filter, candidates);
    // Taking min and max makes the box valid for any direction: a cast from x = 5 to x = 1 with
    // radius 0.5 covers about 0.5 to 5.5.
    physics.World().getBroadphase()->aabbTest(detail::ToBullet(glm::min(origin, end) - reach),
                                              detail::ToBullet(glm::max(origin, end) + reach), callback);
    // One unsuitable shape sends the whole cast to Bullet, since it might be the nearest. This is
    // settled before `nearest` or `swept` is written, so the caller can start afresh.
    for (Collider* collider : candidates)
        if (!detail::UprightTestable(PhysicsWorld::ShapeOf(*collider))) return false;
    const glm::vec3 motion = unit * length;
    // Above any real fraction, since 1 is the end of the cast, so the first hit always replaces
    // it.
    float closest = 2;
    detail::UprightHit best, hit;
    Collider* bestCollider = nullptr;
    for (Collider* collider : candidates) {
        // The zero leaves the capsule without a straight part, which makes it a sphere.
        if (!detail::SweepUprightCapsule(PhysicsWorld::ShapeOf(*collider), origin, motion, 0.0f, radius, hit))
            continue;
        if (hit.fraction >= closest) continue;
        closest = hit.fraction;
        best = hit;
        bestCollider = collider;
    }
    candidates.clear();
    swept = bestCollider != nullptr;
    // True with `swept` false is a definite miss, and the caller must not run Bullet's sweep after
    // it.
    if (!swept) return true;
    nearest = RaycastHit{};
    nearest.collider = bestCollider;
    // For a sphere of radius 0.5 cast down from height 3 over a length of 10 onto a floor at 0,
    // the fraction 0.25 gives distance 2.5. The centre is then at 0.5, and taking off the radius
    // along the upward normal puts the point at 0.
    nearest.distance = best.fraction * length;
    // The sphere's centre where it touches, less its radius towards the shape.
    nearest.point = origin + unit * nearest.distance - best.normal * radius;
    // Only the reported normal is turned to face the cast; the point above relies on the normal as
    // the sweep gave it.
    nearest.normal = glm::dot(best.normal, unit) > 0 ? -best.normal : best.normal;
    return true;
}

// Callers pass either `nearest` or `all`. With `nearest`, a collider touched at the start ends the
// query at once; with `all`, such start hits and the sweep's hits are merged.
bool SphereCastQuery(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                     LayerMask mask, QueryTriggerInteraction triggers, RaycastHit* nearest,
                     std::vector<RaycastHit>* all) {
    glm::vec3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) return false;
    if (!std::isfinite(radius) || radius < 0) return false;
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncIfAuto();
    QueryFilter filter = MakeFilter(mask, triggers);

    // Colliders the sphere already touches are hits at distance 0; Bullet's sweep cannot report them
    // with a usable point.
    auto& starts = physics.scratchStarts;
    // Needed on entry because the early return for a start hit leaves the list filled.
    starts.clear();
    OverlapCollector overlap(filter, origin, radius);
    overlap.points = &starts;
    RunOverlap(overlap);
    // Nothing can be nearer than distance 0, so the sweep is skipped. All start hits tie at 0, so
    // the winner is the one whose touched point lies closest to the centre, then the one with the
    // lower serial.
    if (nearest && !starts.empty()) {
        auto best = starts.begin();
        float bestDistance = glm::length(best->second - origin);
        for (auto it = starts.begin() + 1; it != starts.end(); ++it) {
            float distance = glm::length(it->second - origin);
            if (distance < bestDistance ||
                (distance == bestDistance &&
                 PhysicsWorld::SerialOf(*it->first) < PhysicsWorld::SerialOf(*best->first))) {
                best = it;
                bestDistance = distance;
            }
        }
        *nearest = StartHit(best->first, best->second, origin, unit);
        return true;
    }
    // Taken before the start hits are added, so that they count as results and are sorted with the
    // rest.
    std::size_t before = all ? all->size() : 0;
    if (all)
        for (const auto& [collider, point] : starts) all->push_back(StartHit(collider, point, origin, unit));

    // Set only after the overlap, which shares this filter and would otherwise scan the list while
    // filling it. From here on the sweep skips colliders already reported.
    filter.excluded = &starts;
    bool swept = false;
    // The radius extends the reach, because the sphere's surface runs ahead of its centre.
    float length = physics.LimitDistance(origin, maxDistance, radius);
    if (length > 0) {
        if (radius <= 1e-6f) {
            // A sphere this small is cast as a ray. The excluded list also turns off the ray's
            // test for starting inside a collider.
            swept = CastRay(origin, unit, length, filter, nearest, all);
        } else if (!all && nearest &&
                   ExactSphereCast(physics, filter, origin, unit, length, radius, *nearest, swept)) {
            // worked out exactly
        } else {
            // Reached when every hit is wanted, since the exact cast yields just one, or when that
            // cast declined a shape.
            SweepCallback callback(filter, origin, unit, length);
            callback.all = all;
            btSphereShape sphere(radius);
            btTransform from(btQuaternion::getIdentity(), detail::ToBullet(origin));
            btTransform to(btQuaternion::getIdentity(), detail::ToBullet(origin + unit * length));
            physics.World().convexSweepTest(&sphere, from, to, callback);
            swept = callback.found;
            if (nearest && swept) *nearest = callback.nearest;
        }
    }
    starts.clear();
    if (all) {
        // Sorts only what this call added. Start hits have distance 0 and so lead the list.
        std::sort(all->begin() + static_cast<long>(before), all->end(), ByDistance);
        return all->size() > before;
    }
    return swept;
}

// Only logs, and stays silent for a valid layer; the caller must leave by itself. That lets
// IgnoreLayerCollision pass both layers and name just the bad ones.
void CheckLayer(int layer, const char* operation) {
    if (layer < 0 || layer >= Physics::LayerCount)
        Debug::LogError(std::string("Physics::") + operation + ": layer " + std::to_string(layer) +
                        " is outside 0..31; ignored");
}

}  // namespace

// --- layers and settings --------------------------------------------------------------------------

void Physics::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= LayerCount) {
        CheckLayer(layer, "SetLayerName");
        return;
    }
    PhysicsWorld::Get().layerNames[layer] = std::string(name);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
        CheckLayer(layerA, "IgnoreLayerCollision");
        CheckLayer(layerB, "IgnoreLayerCollision");
        return;
    }
    // Each layer has a mask of the layers it collides with, and both sides are written to keep the
    // relation symmetric. For layers 3 and 5, bit 5 of masks[3] and bit 3 of masks[5] change. The
    // dispatcher checks layers again for existing pairs, so a change reaches bodies already in
    // contact. QueryFilter does not read these masks.
    auto& masks = PhysicsWorld::Get().collisionMasks;
    if (ignore) {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    } else {
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Get().gravity;
}

void Physics::SetGravity(const glm::vec3& value) {
    if (!detail::IsFinite(value)) {
        Debug::LogError("Physics::SetGravity: the value is not finite; kept the old gravity");
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Stored as well as given to Bullet: ApplyGravity reads the field when a body is added or
    // rebuilt, while the world call updates the active bodies that follow world gravity.
    physics.gravity = value;
    physics.World().setGravity(detail::ToBullet(value));
}

void Physics::SetAutoSyncTransforms(bool value) {
    // Governs the sync before a query. The frame start and the fixed step sync regardless.
    PhysicsWorld::Get().autoSync = value;
}
bool Physics::AutoSyncTransforms() {
    return PhysicsWorld::Get().autoSync;
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncAll();
}

void Physics::Reset() {
    // Restores the settings and empties the scratch lists. Registered colliders and bodies stay,
    // and the Bullet world is rebuilt only when none are left.
    PhysicsWorld::Get().OnReset();
}

// --- queries --------------------------------------------------------------------------------------

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return RaycastQuery(origin, direction, maxDistance, mask, triggers, nullptr, nullptr);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    // On a miss `hit` keeps whatever it held, so read it only after a true result.
    return RaycastQuery(origin, direction, maxDistance, mask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return RaycastQuery(ray.origin, ray.direction, maxDistance, mask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    RaycastQuery(origin, direction, maxDistance, mask, triggers, nullptr, &results);
    return results;
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& results,
                        float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    // Cleared even when the cast is then refused, so bad input gives 0 and an empty list rather
    // than old hits.
    results.clear();
    RaycastQuery(origin, direction, maxDistance, mask, triggers, nullptr, &results);
    return static_cast<int>(results.size());
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return SphereCastQuery(origin, radius, direction, maxDistance, mask, triggers, &hit, nullptr);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction triggers) {
    // A real hit must be passed although nobody reads it: with both outputs null, colliders
    // touched at the start would be excluded from the sweep and never reported.
    RaycastHit ignored;
    return SphereCastQuery(origin, radius, direction, maxDistance, mask, triggers, &ignored, nullptr);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    SphereCastQuery(origin, radius, direction, maxDistance, mask, triggers, nullptr, &results);
    return results;
}

int Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           std::vector<RaycastHit>& results, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    results.clear();
    SphereCastQuery(origin, radius, direction, maxDistance, mask, triggers, nullptr, &results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, mask, triggers);
    return results;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    // Comes before the input check so that a refused call also leaves the list empty.
    results.clear();
    if (!detail::IsFinite(center) || !std::isfinite(radius) || radius < 0) return 0;
    PhysicsWorld::Get().SyncIfAuto();
    QueryFilter filter = MakeFilter(mask, triggers);
    OverlapCollector collector(filter, center, radius);
    collector.colliders = &results;
    RunOverlap(collector);
    // The grid's visiting order is no order to rely on; sorting by serial makes the result
    // repeatable.
    std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) {
        return PhysicsWorld::SerialOf(*a) < PhysicsWorld::SerialOf(*b);
    });
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    if (!detail::IsFinite(center) || !std::isfinite(radius) || radius < 0) return false;
    PhysicsWorld::Get().SyncIfAuto();
    QueryFilter filter = MakeFilter(mask, triggers);
    OverlapCollector collector(filter, center, radius);
    // One accepted collider settles the answer, so no list is attached and nothing needs sorting.
    collector.stopAtFirst = true;
    RunOverlap(collector);
    return collector.found;
}

}  // namespace engine
