#include "detail/ShapeMath.h"

#include <algorithm>
#include <cmath>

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
