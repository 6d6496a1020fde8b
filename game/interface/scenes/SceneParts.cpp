#include "interface/scenes/SceneParts.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/detail/RecordFields.h"
#include "interface/views/ViewLayout.h"

namespace Varnholt {

namespace detail {

void ReadVec3(engine::AssetReader& reader, std::string_view field, glm::vec3& value, float minimum,
              float maximum) {
    if (!reader.Has(field)) return;
    const nlohmann::json& json = reader.Raw().at(std::string(field));
    glm::vec3 read{0.0f};
    bool good = json.is_array() && json.size() == 3;
    for (int i = 0; good && i < 3; i++) {
        good = json[i].is_number();
        if (good) read[i] = json[i].get<float>();
        good = good && std::isfinite(read[i]) && read[i] >= minimum && read[i] <= maximum;
    }
    if (!good) {
        reader.Problem(field, "is not a list of 3 numbers in range; using the default");
        return;
    }
    value = read;
}

std::vector<PrimitivePart> ReadParts(engine::AssetReader& reader, std::string_view field) {
    return ReadRecordList<PrimitivePart>(reader, field);
}

}  // namespace detail

namespace {

constexpr float PlacementLimit = 1000;

bool ParseMesh(std::string_view text, engine::PrimitiveType& mesh) {
    struct Entry {
        std::string_view name;
        engine::PrimitiveType type;
    };
    static constexpr Entry entries[] = {
        {"Cube", engine::PrimitiveType::Cube},         {"Sphere", engine::PrimitiveType::Sphere},
        {"Cylinder", engine::PrimitiveType::Cylinder}, {"Capsule", engine::PrimitiveType::Capsule},
        {"Plane", engine::PrimitiveType::Plane},       {"Quad", engine::PrimitiveType::Quad},
        {"Disc", engine::PrimitiveType::Disc},
    };
    for (const Entry& entry : entries)
        if (entry.name == text) {
            mesh = entry.type;
            return true;
        }
    return false;
}

}  // namespace

bool PrimitivePart::Read(engine::AssetReader& reader) {
    detail::ReportUnknownFields(reader, {"name", "mesh", "position", "euler", "scale", "color", "unlit"});
    detail::ReadString(reader, "name", name);
    std::string meshName;
    detail::ReadString(reader, "mesh", meshName);
    if (!meshName.empty() && !ParseMesh(meshName, mesh)) {
        reader.Problem("mesh", "names no built-in mesh");
        return false;
    }
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "euler", euler, -360, 360);
    detail::ReadVec3(reader, "scale", scale, 0, PlacementLimit);
    detail::ReadColor(reader, "color", color);
    if (reader.Has("unlit")) unlit = reader.Get<bool>("unlit", unlit);
    return true;
}

void ParticleLook::Read(engine::AssetReader& reader) {
    detail::ReportUnknownFields(reader, {"looping", "playOnAwake", "duration", "rateOverTime", "burstCount",
                                         "startLifetime", "startSpeed", "startSize", "shape", "radius",
                                         "angle", "gravityModifier", "worldSpace", "color"});
    if (reader.Has("looping")) looping = reader.Get<bool>("looping", looping);
    if (reader.Has("playOnAwake")) playOnAwake = reader.Get<bool>("playOnAwake", playOnAwake);
    detail::ReadFloat(reader, "duration", duration, 0.05f, 60);
    detail::ReadFloat(reader, "rateOverTime", rateOverTime, 0, 1000);
    detail::ReadInt(reader, "burstCount", burstCount, 0, 500);
    detail::ReadFloat(reader, "startLifetime", startLifetime, 0.01f, 10);
    detail::ReadFloat(reader, "startSpeed", startSpeed, 0, 100);
    detail::ReadFloat(reader, "startSize", startSize, 0.01f, 20);
    std::string shapeName;
    detail::ReadString(reader, "shape", shapeName);
    if (shapeName == "Sphere")
        shape = engine::ParticleSystemShapeType::Sphere;
    else if (shapeName == "Cone")
        shape = engine::ParticleSystemShapeType::Cone;
    else if (shapeName == "Box")
        shape = engine::ParticleSystemShapeType::Box;
    else if (!shapeName.empty())
        reader.Problem("shape", "is none of Sphere, Cone, Box; using the default");
    detail::ReadFloat(reader, "radius", radius, 0, 50);
    detail::ReadFloat(reader, "angle", angle, 0, 90);
    detail::ReadFloat(reader, "gravityModifier", gravityModifier, -5, 5);
    if (reader.Has("worldSpace")) worldSpace = reader.Get<bool>("worldSpace", worldSpace);
    detail::ReadColor(reader, "color", color);
}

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
    if (burstCount > 0)
        system.emission.SetBursts({engine::ParticleBurst{0.0f, burstCount}});
    else
        system.emission.SetBursts({});
    system.shape.shapeType = shape;
    system.shape.radius = radius;
    system.shape.angle = angle;
}

void AddParts(engine::GameObject& parent, const std::vector<PrimitivePart>& parts) {
    for (const PrimitivePart& part : parts) {
        engine::GameObject* object = engine::GameObject::Create(part.name, &parent);
        engine::Transform& transform = object->GetTransform();
        transform.localPosition = part.position;
        transform.localRotation = glm::quat(glm::radians(part.euler));
        transform.localScale = part.scale;
        engine::Material material;
        material.color = part.color;
        material.shading = part.unlit ? engine::Material::Shading::Unlit : engine::Material::Shading::Lit;
        object->AddComponent<engine::MeshRenderer>(part.mesh, material);
        object->AddComponent<DisplayColor>()->baseColor = part.color;
    }
}

engine::ParticleSystem* AddParticles(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                                     const ParticleLook& look) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().localPosition = position;
    // Configured while inactive, so a system that must not play on awake never starts by default.
    object->SetActive(false);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    look.ApplyTo(*system);
    object->SetActive(true);
    return system;
}

}  // namespace Varnholt
