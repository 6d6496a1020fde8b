/*
 * Reads particle looks from records and turns them into particle systems on new child objects. A
 * look passes through Read once and can then be applied to many systems, since ApplyTo does not
 * change it.
 */
#include "interface/scenes/SceneParts.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"
#include "interface/views/ViewLayout.h"

namespace Varnholt {

// Fields that are absent keep the value the struct already holds. A new field needs its name in
// the list below as well as its own read call.
void ParticleLook::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"looping", "playOnAwake", "duration", "rateOverTime", "burstCount",
                                          "startLifetime", "startSpeed", "startSize", "shape", "radius",
                                          "angle", "gravityModifier", "worldSpace", "color"});
    if (reader.Has("looping")) looping = reader.Get<bool>("looping", looping);
    if (reader.Has("playOnAwake")) playOnAwake = reader.Get<bool>("playOnAwake", playOnAwake);
    records::ReadFloat(reader, "duration", duration, 0.05f, 60);
    records::ReadFloat(reader, "rateOverTime", rateOverTime, 0, 1000);
    records::ReadInt(reader, "burstCount", burstCount, 0, 500);
    records::ReadFloat(reader, "startLifetime", startLifetime, 0.01f, 10);
    records::ReadFloat(reader, "startSpeed", startSpeed, 0, 100);
    records::ReadFloat(reader, "startSize", startSize, 0.01f, 20);
    std::string shapeName;
    records::ReadString(reader, "shape", shapeName);
    // The match is exact, so "cone" is reported and the default kept. An absent shape leaves the
    // name empty and keeps the default without a report.
    if (shapeName == "Sphere")
        shape = engine::ParticleSystemShapeType::Sphere;
    else if (shapeName == "Cone")
        shape = engine::ParticleSystemShapeType::Cone;
    else if (shapeName == "Box")
        shape = engine::ParticleSystemShapeType::Box;
    else if (!shapeName.empty())
        reader.Problem("shape", "is none of Sphere, Cone, Box; using the default");
    records::ReadFloat(reader, "radius", radius, 0, 50);
    records::ReadFloat(reader, "angle", angle, 0, 90);
    records::ReadFloat(reader, "gravityModifier", gravityModifier, -5, 5);
    if (reader.Has("worldSpace")) worldSpace = reader.Get<bool>("worldSpace", worldSpace);
    detail::ReadColor(reader, "color", color);
}

// Overwrites the system's settings rather than adding to them, so values set earlier on these
// properties do not survive.
void ParticleLook::ApplyTo(engine::ParticleSystem& system) const {
    system.main.looping = looping;
    system.main.playOnAwake = playOnAwake;
    system.main.duration = duration;
    system.main.startLifetime = startLifetime;
    system.main.startSpeed = startSpeed;
    system.main.startSize = startSize;
    system.main.startColor = color;
    system.main.gravityModifier = gravityModifier;
    system.main.simulationSpace = worldSpace ? engine::ParticleSystemSimulationSpace::World
                                             : engine::ParticleSystemSimulationSpace::Local;
    system.emission.rateOverTime = rateOverTime;
    // The burst fires at time 0 of a cycle. A count of 0 sets an empty list, which clears any
    // burst the system had. With the default look, a rate of 0 and a burst of 12, a cycle emits
    // its 12 particles at once and nothing more.
    if (burstCount > 0)
        system.emission.SetBursts({engine::ParticleBurst{0.0f, burstCount}});
    else
        system.emission.SetBursts({});
    system.shape.shapeType = shape;
    system.shape.radius = radius;
    system.shape.angle = angle;
    system.look = {1.8f, {1.0f, 0.5f, 0.2f, 0.0f}, true};  // flashes and flames that cool as they fade
}

// The returned pointer belongs to the new child object and is valid as long as that object lives.
// The position is local to the parent.
engine::ParticleSystem* AddParticles(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                                     const ParticleLook& look) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().localPosition = position;
    // Configured while inactive, so a system that must not play on awake never starts by default.
    object->SetActive(false);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    look.ApplyTo(*system);
    // Activation has to come after ApplyTo: a look with playOnAwake then starts with its full
    // settings, and one without it stays still until it is played.
    object->SetActive(true);
    return system;
}

}  // namespace Varnholt
