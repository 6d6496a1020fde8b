/*
 * Draws all its values from one generator with a fixed starting seed, so the same calls in the
 * same order repeat the same results, and an extra draw anywhere shifts those that follow.
 */
#include "engine/Random.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {
std::mt19937 generator{12345u};
}

void Random::InitState(std::uint32_t seed) {
    generator.seed(seed);
}

std::mt19937& Random::Generator() {
    return generator;
}

float Random::Value() {
    // 24 bits fill a float mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(generator() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives the minimum and draws nothing; Range(0, 3) gives 0, 1 or 2.
    if (minInclusive >= maxExclusive) return minInclusive;
    std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(dist(generator));
}

glm::vec3 Random::InsideUnitSphere() {
    // Draws points in the cube until one lands in the sphere, which keeps the spread even. About
    // 52% do, so the number of draws varies from call to call.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
