/*
 * Draws a bolt as rows of billboards instead of a mesh. While enabled, the object is registered
 * with the renderer as a billboard source, and CollectBillboards builds the shape afresh on each
 * call. No shape is stored: Path derives it from a seed made of the time and the object's address.
 */
#include "battle/skills/LightningBolt.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Varnholt {
namespace {

// Pieces of the line: 10 gives 9 inner points, so Path returns 11 with both ends.
constexpr int Bends = 10;
constexpr float FlickerSeconds = 0.06f;  // a new shape this often

// 0..1 from a seed and an index, apart from the battle's random draws.
float Spread(unsigned seed, unsigned index) {
    // Index and seed are mixed so that neighbouring indices give unrelated values; the low 16 bits
    // then become the fraction, both 0 and 1 included.
    unsigned value = (seed * 0x9e3779b9U) ^ (index * 0x85ebca6bU);
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    return static_cast<float>(value & 0xffffU) / 65535.0f;
}

}  // namespace

void LightningBolt::OnEnable() {
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        renderer->AddBillboardSource(this);
        registered = true;
    }
}

void LightningBolt::OnDisable() {
    // Without a renderer at enable time nothing was added, so there is nothing to remove.
    if (!registered) return;
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->RemoveBillboardSource(this);
    registered = false;
}

std::vector<glm::vec3> LightningBolt::Path(glm::vec3 top, glm::vec3 bottom, unsigned seed) {
    std::vector<glm::vec3> points{top};
    const float length = glm::length(top - bottom);
    for (int i = 1; i < Bends; i++) {
        float along = static_cast<float>(i) / Bends;
        // Wider in the middle, meeting the ends exactly.
        float swing = length * 0.07f * std::sin(along * 3.14159265f);
        glm::vec3 point = glm::mix(top, bottom, along);
        // Even indices serve x and odd ones z, so the two offsets differ. A bolt 26 long bends at
        // most 1.82 to either side at its middle; heights stay evenly spaced.
        point.x += (Spread(seed, static_cast<unsigned>(2 * i)) - 0.5f) * 2.0f * swing;
        point.z += (Spread(seed, static_cast<unsigned>(2 * i + 1)) - 0.5f) * 2.0f * swing;
        points.push_back(point);
    }
    points.push_back(bottom);
    return points;
}

void LightningBolt::CollectBillboards(std::vector<engine::Billboard>& out) const {
    if (!IsActiveAndEnabled() || Owner().IsDestroyed()) return;
    glm::vec3 bottom = GetTransform().Position();
    glm::vec3 top(bottom.x, std::max(skyHeight, bottom.y + 1.0f), bottom.z);
    // The time part holds for one flicker step; the address part gives bolts drawn at the same
    // moment different shapes.
    unsigned seed = static_cast<unsigned>(engine::Time::ScaledTime() / FlickerSeconds) +
                    static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this) >> 4);
    std::vector<glm::vec3> points = Path(top, bottom, seed);
    const float step = width * 0.45f;
    for (std::size_t i = 0; i + 1 < points.size(); i++) {
        glm::vec3 from = points[i], to = points[i + 1];
        // At width 0.35 the step is 0.1575, so a piece 2.6 long gets 16 spots. The minimum of one
        // keeps the division below valid for very short pieces.
        int spots = std::max(1, static_cast<int>(glm::length(to - from) / step));
        for (int k = 0; k < spots; k++) {
            glm::vec3 at = glm::mix(from, to, static_cast<float>(k) / static_cast<float>(spots));
            out.push_back({at, width, color, true});
            // A faint wide glow around the core, every few spots.
            if (k % 4 == 0) out.push_back({at, width * 5.0f, {color.x, color.y, color.z, 0.12f}, true});
        }
    }
}

}  // namespace Varnholt
