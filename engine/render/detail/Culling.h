#pragma once

// What lets a pass skip an instance on the CPU: the sphere round its mesh in the world and the
// volume a pass draws into. Software GL runs every instance's vertices through one thread, seen or
// not, so what lies wholly outside is never sent.

#include <array>

#include <glm/glm.hpp>

namespace engine::detail {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0;
};

// The sphere round a mesh whose vertices lie within `radius` of its origin, placed by `model`.
Sphere WorldBounds(const glm::mat4& model, float radius);

// The volume a view and projection draws into (-w..w on every axis in clip space).
class ClipVolume {
public:
    explicit ClipVolume(const glm::mat4& viewProjection);
    // True when no part of the sphere can be drawn.
    bool Excludes(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes{};  // inward, normalised: dot(normal, p) + w >= 0 inside
};

// The sun's view and projection for the shadow map, fitted around what the camera sees.
glm::mat4 FitSunView(const glm::mat4& inverseViewProjection, glm::vec3 lightDirection, float reach,
                     float casterHeight, int mapSize);

}  // namespace engine::detail
