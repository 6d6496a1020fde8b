#pragma once

#include <glm/vec4.hpp>

namespace engine {

// How a mesh looks: one colour, lit by the scene's directional light or not. Colours with alpha
// below 1 are drawn blended after every opaque mesh. A plain value: swap whole materials to flash.
struct Material {
    enum class Shading { Lit, Unlit };

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    Shading shading = Shading::Lit;
    // Mottling fixed to the world, for ground that is not one flat colour. Grained meshes are
    // taken for ground: they take shadows but cast none. [Limit: 0..1]
    float grain = 0.0f;

    bool operator==(const Material&) const = default;
};

}  // namespace engine
