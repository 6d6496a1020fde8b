#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

enum class NavMeshArea { Walkable, NotWalkable };

// A box that a navigation bake reads as scene geometry. Walkable boxes give a floor on their top face
// (and on any face flat enough to stand on); NotWalkable boxes only block. Only active objects count.
class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    NavMeshSource(const glm::vec3& center, const glm::vec3& size, NavMeshArea area = NavMeshArea::Walkable)
        : center(center), size(size), area(area) {}

    glm::vec3 center{0.0f};  ///< In the object's local space.
    glm::vec3 size{1.0f};    ///< Local edge lengths. [Limit: >= 0]
    NavMeshArea area = NavMeshArea::Walkable;
};

}  // namespace engine
