#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace engine {

// The sun: light arriving along its object's forward axis. The renderer uses the first enabled
// one; with none, a default light shines down and forward.
class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;  // [Limit: >= 0]
    bool shadows = true;     // lit meshes cast shadows onto each other

    static const std::vector<Light*>& All();
};

}  // namespace engine
