#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace engine {

namespace detail {
class NavMeshSystem;
}

enum class NavMeshObstacleShape { Capsule, Box };

// A moving hole in the navigation mesh. While its object is active, the component enabled and `carving`
// on, the meshes under it are re-cut around it at the end of the frame, so paths asked for from the
// next frame on go round it. The hole is widened by the agent radius of each mesh so walkers keep clear.
class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    glm::vec3 center{0.0f};  ///< Middle of the shape, in the object's local space.
    float radius = 0.5f;     ///< Capsule radius. [Limit: >= 0]
    float height = 2.0f;     ///< Capsule height, centred on `center`. [Limit: >= 0]
    glm::vec3 size{1.0f};    ///< Box edge lengths, local. [Limit: >= 0]
    bool carving = true;     ///< Off: the obstacle leaves the mesh alone (there are no steering agents).
    float carvingMoveThreshold = 0.1f;  ///< Metres moved before the hole is cut again. [Limit: >= 0]

private:
    friend class detail::NavMeshSystem;
    struct Carve {
        std::uint64_t meshId = 0;
        std::uint32_t ref = 0;  // 0 until the mesh accepted the request
        glm::vec3 localPosition{0.0f};
        float localYaw = 0.0f;
    };
    std::vector<Carve> carves;
    double lastCarveTime = -1e9;
};

}  // namespace engine
