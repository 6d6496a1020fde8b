#pragma once

// What a bake reads from the scene: the boxes of NavMeshSources as triangles. Internal to the nav module.

#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {
class GameObject;
}

namespace engine::detail {

// Triangles of the boxes to bake, in the space of the mesh being built.
struct BakeInput {
    std::vector<float> vertices;       // x, y, z
    std::vector<int> triangles;        // three vertex indices each
    std::vector<unsigned char> areas;  // per triangle: walkable or not
    bool operator==(const BakeInput&) const = default;
};

// Appends the boxes of the active NavMeshSources at and under `root`; `rootToMesh` maps the root's local
// space into the mesh's space.
void CollectSources(const GameObject& root, const glm::mat4& rootToMesh, float maxSlopeDegrees,
                    BakeInput& out);

}  // namespace engine::detail
