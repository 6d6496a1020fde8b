#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace engine {

// The air around a scene: a sky that fades from the zenith to the horizon behind everything,
// distance fog towards the horizon's colour, and ambient light from the sky above and the ground
// below. The renderer uses the first enabled one; with none, a camera clears to its colour and
// nothing is fogged.
class Atmosphere : public Behaviour {
public:
    Atmosphere();
    ~Atmosphere() override;

    glm::vec3 zenithColor{0.33f, 0.53f, 0.84f};
    glm::vec3 horizonColor{0.76f, 0.85f, 0.93f};  // the fog's colour too
    glm::vec3 groundColor{0.36f, 0.34f, 0.28f};   // what light bounces up from below
    float fogStart = 45.0f;                       // metres from the camera [Limit: >= 0]
    float fogEnd = 260.0f;                        // fully fogged [Limit: > fogStart]
    float fogDensity = 0.75f;  // how much of the colour the fog takes at fogEnd [Limit: 0..1]

    static const std::vector<Atmosphere*>& All();
    // The first enabled one, or nullptr.
    static const Atmosphere* Current();
};

}  // namespace engine
