#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ParticleSystem.h"
#include "foundation/PrimitivePart.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

// The pieces the home and fighter scenes are built from: the mesh parts of foundation/PrimitivePart.h
// and particle looks. The designers' values live in resources/Scenes/; a missing value keeps the
// default below, a broken one is reported with file and field and keeps it too.
namespace Varnholt {

// How one particle system looks and emits.
struct ParticleLook {
    bool looping = false;
    bool playOnAwake = false;
    float duration = 0.3f;       // seconds of one cycle [Limit: 0.05..60]
    float rateOverTime = 0;      // particles per second [Limit: 0..1000]
    int burstCount = 12;         // particles at the start of a cycle [Limit: 0..500]
    float startLifetime = 0.3f;  // seconds [Limit: 0.01..10]
    float startSpeed = 3;        // metres per second [Limit: 0..100]
    float startSize = 0.4f;      // metres [Limit: 0.01..20]
    engine::ParticleSystemShapeType shape = engine::ParticleSystemShapeType::Cone;
    float radius = 0.1f;        // metres [Limit: 0..50]
    float angle = 15;           // cone half-opening, degrees [Limit: 0..90]
    float gravityModifier = 0;  // [Limit: -5..5]
    bool worldSpace = false;    // particles stay where they were emitted when the emitter moves
    glm::vec4 color{1.0f, 0.8f, 0.3f, 1.0f};
    void Read(engine::AssetReader& reader);
    void ApplyTo(engine::ParticleSystem& system) const;
};

// A child object at `position` carrying a particle system with this look.
engine::ParticleSystem* AddParticles(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                                     const ParticleLook& look);

}  // namespace Varnholt
