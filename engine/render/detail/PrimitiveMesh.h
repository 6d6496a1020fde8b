#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/MeshRenderer.h"

namespace engine::detail {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles are wound so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// How finely the round meshes (sphere, capsule, cylinder) are divided; the others have one form.
// Coarse ones have half the segments and rings and the same extents: a quarter of a round body's
// faces, half a cylinder's. For what is drawn a few pixels across and for the shadow map.
enum class MeshDetail { Full, Coarse };

MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail = MeshDetail::Full);

}  // namespace engine::detail
