#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one random generator; seed it for repeatable runs.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Upper end excluded; a >= b gives a.
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // [0, 1]
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static std::mt19937& Generator();
};

}  // namespace engine
