#include "detail/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

float Sanitized(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
    glm::vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 0) return a;
    float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// How far inside a point must be to count as inside; keeps touching starts out.
constexpr float InsideTolerance = 1e-5f;

}  // namespace

bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool IsFinite(const glm::quat& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
           std::isfinite(value.w);
}

WorldShape MakeWorldShape(ColliderShape kind, const glm::vec3& size, float radius, float height,
                          const glm::vec3& worldCenter, const glm::quat& worldRotation,
                          const glm::vec3& lossyScale) {
    WorldShape shape;
    shape.kind = kind;
    shape.center = worldCenter;
    shape.rotation = worldRotation;
    glm::vec3 scale = glm::abs(lossyScale);
    switch (kind) {
        case ColliderShape::Box:
            shape.halfExtents = {Sanitized(size.x * scale.x) * 0.5f, Sanitized(size.y * scale.y) * 0.5f,
                                 Sanitized(size.z * scale.z) * 0.5f};
            break;
        case ColliderShape::Sphere:
            shape.radius = Sanitized(radius * std::max({scale.x, scale.y, scale.z}));
            break;
        case ColliderShape::Capsule: {
            shape.radius = Sanitized(radius * std::max(scale.x, scale.z));
            float scaledHeight = Sanitized(height * scale.y);
            shape.halfSegment = std::max(0.0f, scaledHeight * 0.5f - shape.radius);
            break;
        }
    }
    return shape;
}

glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& point) {
    switch (shape.kind) {
        case ColliderShape::Box: {
            glm::vec3 local = glm::inverse(shape.rotation) * (point - shape.center);
            glm::vec3 clamped = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
            if (clamped == local) return point;
            return shape.center + shape.rotation * clamped;
        }
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            glm::vec3 axis = shape.rotation * glm::vec3(0, shape.halfSegment, 0);
            glm::vec3 core = ClosestOnSegment(shape.center - axis, shape.center + axis, point);
            glm::vec3 offset = point - core;
            float distance = glm::length(offset);
            if (distance <= shape.radius) return point;
            return core + offset * (shape.radius / distance);
        }
    }
    return point;
}

bool OverlapsSphere(const WorldShape& shape, const glm::vec3& center, float radius) {
    glm::vec3 offset = ClosestPoint(shape, center) - center;
    return glm::dot(offset, offset) <= radius * radius;
}

bool ContainsPoint(const WorldShape& shape, const glm::vec3& point) {
    switch (shape.kind) {
        case ColliderShape::Box: {
            glm::vec3 local = glm::abs(glm::inverse(shape.rotation) * (point - shape.center));
            glm::vec3 limit = shape.halfExtents - glm::vec3(InsideTolerance);
            return local.x < limit.x && local.y < limit.y && local.z < limit.z;
        }
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            glm::vec3 axis = shape.rotation * glm::vec3(0, shape.halfSegment, 0);
            glm::vec3 core = ClosestOnSegment(shape.center - axis, shape.center + axis, point);
            return glm::length(point - core) < shape.radius - InsideTolerance;
        }
    }
    return false;
}

}  // namespace engine::detail

namespace engine::detail {
namespace {

// The shape grown by the capsule's segment, in a frame where it is centred and axis-aligned: the
// capsule then reduces to its centre point against this core rounded by `rounding`.
struct Core {
    glm::quat rotation{1, 0, 0, 0};  // local to world
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half sizes of the core box; a segment is (0, h, 0)
    float rounding = 0;
    // Most cores are unturned (every sphere and capsule, most boxes): turning by the identity
    // gives the same numbers, so it is skipped.
    bool turned = false;

    glm::vec3 ToLocal(const glm::vec3& point) const { return FromWorld(point - center); }
    glm::vec3 FromWorld(const glm::vec3& direction) const {
        return turned ? glm::inverse(rotation) * direction : direction;
    }
    glm::vec3 ToWorld(const glm::vec3& direction) const { return turned ? rotation * direction : direction; }
};

Core MakeCore(const WorldShape& shape, float halfSegment, float radius) {
    Core core;
    core.center = shape.center;
    if (shape.kind == ColliderShape::Box) {
        core.rotation = shape.rotation;
        core.turned = shape.rotation != glm::quat(1, 0, 0, 0);
        core.extents = shape.halfExtents + glm::vec3(0, halfSegment, 0);
        core.rounding = radius;
    } else {
        float own = shape.kind == ColliderShape::Capsule ? shape.halfSegment : 0.0f;
        core.extents = {0, own + halfSegment, 0};
        core.rounding = shape.radius + radius;
    }
    return core;
}

// First t in [0, 1] where origin + t * motion comes within `rounding` of the segment along axis
// `axis` through `middle`, `half` each way; all in the core's frame. The axis is a template
// argument so every component below is picked when compiling, not by a switch on each access.
template <int axis>
bool RayRoundedSegmentAlong(const glm::vec3& origin, const glm::vec3& motion, const glm::vec3& middle,
                            float half, float rounding, float& t) {
    constexpr int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const glm::vec3 f = origin - middle;
    float best = 2;
    const float a = motion[i] * motion[i] + motion[j] * motion[j];
    if (a > 1e-12f) {
        const float b = f[i] * motion[i] + f[j] * motion[j];
        const float c = f[i] * f[i] + f[j] * f[j] - rounding * rounding;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const float entry = (-b - std::sqrt(discriminant)) / a;
            if (entry >= 0 && entry <= 1 && std::abs(f[axis] + entry * motion[axis]) <= half) best = entry;
        }
    }
    // A motion square to the axis meets the side before either end: each end's sphere gives the
    // same a and b as the side and a c no smaller, so an entry no earlier, in floats too.
    if (best <= 1 && motion[axis] == 0) {
        t = best;
        return true;
    }
    const float a3 = glm::dot(motion, motion);
    if (a3 > 1e-12f)
        for (float end : {-half, half}) {
            glm::vec3 g = f;
            g[axis] -= end;
            const float b = glm::dot(g, motion);
            const float c = glm::dot(g, g) - rounding * rounding;
            const float discriminant = b * b - a3 * c;
            if (discriminant < 0) continue;
            const float entry = (-b - std::sqrt(discriminant)) / a3;
            if (entry >= 0 && entry <= 1) best = std::min(best, entry);
        }
    if (best > 1) return false;
    t = best;
    return true;
}

bool RayRoundedSegment(const glm::vec3& origin, const glm::vec3& motion, int axis, const glm::vec3& middle,
                       float half, float rounding, float& t) {
    switch (axis) {
        case 0:
            return RayRoundedSegmentAlong<0>(origin, motion, middle, half, rounding, t);
        case 1:
            return RayRoundedSegmentAlong<1>(origin, motion, middle, half, rounding, t);
        default:
            return RayRoundedSegmentAlong<2>(origin, motion, middle, half, rounding, t);
    }
}

// First t in [0, 1] where the point meets the core rounded by its rounding; the point starts outside.
bool RayRoundedBox(const glm::vec3& origin, const glm::vec3& motion, const glm::vec3& extents, float rounding,
                   float& t) {
    // The box grown by the rounding on every side holds the rounded one; its entry point tells
    // which part of the rounded box can be met there (Ericson, moving sphere against a box).
    const glm::vec3 grown = extents + glm::vec3(rounding);
    float entry = 0, exit = 1;
    for (int axis = 0; axis < 3; axis++) {
        if (std::abs(motion[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > grown[axis]) return false;
            continue;
        }
        float near = (-grown[axis] - origin[axis]) / motion[axis];
        float far = (grown[axis] - origin[axis]) / motion[axis];
        if (near > far) std::swap(near, far);
        entry = std::max(entry, near);
        exit = std::min(exit, far);
        if (entry > exit) return false;
    }
    const glm::vec3 at = origin + motion * entry;
    int outside = 0;
    glm::vec3 corner(0.0f);
    for (int axis = 0; axis < 3; axis++) {
        if (std::abs(at[axis]) > extents[axis]) {
            outside++;
            corner[axis] = at[axis] > 0 ? extents[axis] : -extents[axis];
        }
    }
    if (outside <= 1) {
        t = entry;
        return true;
    }
    bool found = false;
    float best = 2;
    for (int axis = 0; axis < 3; axis++) {
        // An edge region meets the one edge along the axis inside; a corner meets one of its three.
        if (outside == 2 && std::abs(at[axis]) > extents[axis]) continue;
        glm::vec3 middle = corner;
        middle[axis] = 0;
        float along;
        if (RayRoundedSegment(origin, motion, axis, middle, extents[axis], rounding, along) && along < best) {
            best = along;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

// Distance from a local point to the core (0 inside) and the way out, local.
float CoreDistance(const glm::vec3& local, const glm::vec3& extents, glm::vec3& outward) {
    const glm::vec3 closest = glm::clamp(local, -extents, extents);
    const glm::vec3 offset = local - closest;
    const float distance = glm::length(offset);
    if (distance > 0) {
        outward = offset / distance;
        return distance;
    }
    // Inside the box itself: out through the nearest face (a segment has only its sides).
    int axis = 0;
    float least = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; k++) {
        const float room = extents[k] - std::abs(local[k]);
        if (room < least) {
            least = room;
            axis = k;
        }
    }
    outward = glm::vec3(0.0f);
    outward[axis] = local[axis] < 0 ? -1.0f : 1.0f;
    return -least;
}

}  // namespace

float UprightCapsulePenetration(const WorldShape& shape, const glm::vec3& center, float halfSegment,
                                float radius, glm::vec3& normal) {
    if (shape.kind != ColliderShape::Box) {
        // Round shapes have an upright core; farther than the two radii seen from above is farther
        // in full too, the squares and sums below being no larger than the ones it works out.
        const float dx = center.x - shape.center.x, dz = center.z - shape.center.z;
        const float rounding = shape.radius + radius;
        if (dx * dx + dz * dz > rounding * rounding) return 0;
    }
    const Core core = MakeCore(shape, halfSegment, radius);
    glm::vec3 outward;
    const float distance = CoreDistance(core.ToLocal(center), core.extents, outward);
    const float depth = core.rounding - distance;
    if (!(depth > 0)) return 0;
    normal = core.ToWorld(outward);
    return depth;
}

bool SweepUprightCapsule(const WorldShape& shape, const glm::vec3& center, const glm::vec3& motion,
                         float halfSegment, float radius, UprightHit& hit) {
    if (ClearSeenFromAbove(shape, center, motion, HorizontalBound(shape) + radius)) return false;
    return SweepUprightCapsuleNear(shape, center, motion, halfSegment, radius, hit);
}

bool SweepUprightCapsuleNear(const WorldShape& shape, const glm::vec3& center, const glm::vec3& motion,
                             float halfSegment, float radius, UprightHit& hit) {
    const Core core = MakeCore(shape, halfSegment, radius);
    const glm::vec3 origin = core.ToLocal(center);
    glm::vec3 outward;
    if (CoreDistance(origin, core.extents, outward) <= core.rounding) {
        hit.fraction = 0;
        hit.normal = core.ToWorld(outward);
        return true;
    }
    const glm::vec3 localMotion = core.FromWorld(motion);
    float t;
    if (!RayRoundedBox(origin, localMotion, core.extents, core.rounding, t)) return false;
    CoreDistance(origin + localMotion * t, core.extents, outward);
    hit.fraction = t;
    hit.normal = core.ToWorld(outward);
    return true;
}

}  // namespace engine::detail
