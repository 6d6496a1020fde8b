#include "detail/Culling.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

Sphere WorldBounds(const glm::mat4& model, float radius) {
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model[3]), radius * scale};
}

ClipVolume::ClipVolume(const glm::mat4& viewProjection) {
    glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; axis++) {
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes) {
        float length = glm::length(glm::vec3(plane));
        if (length > 0) plane /= length;
    }
}

bool ClipVolume::Excludes(const Sphere& sphere) const {
    // A little slack so rounding never drops what touches the edge.
    float reach = sphere.radius * 1.001f + 1e-3f;
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -reach) return true;
    return false;
}

}  // namespace engine::detail
