#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A soft round spot that always faces the camera; an additive one adds its light to what is
// behind it and is white-hot in the middle.
struct Billboard {
    glm::vec3 position{0.0f};  // world
    float size = 1.0f;         // world units across
    glm::vec4 color{1.0f};
    bool additive = false;
};

// Anything with billboards to draw. The renderer draws the particles of every active particle
// system by itself; other sources register with Renderer::AddBillboardSource.
class IBillboardSource {
public:
    virtual ~IBillboardSource() = default;
    virtual void CollectBillboards(std::vector<Billboard>& out) const = 0;
};

}  // namespace engine
