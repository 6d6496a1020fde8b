/*
 * Reads descriptions of simple shapes from an asset and builds game objects from them.
 * PrimitivePart::Read fills one part field by field and rejects it only for an unknown mesh name,
 * while the helpers in detail pass vector and list reading on to shared code. AddPart then turns a
 * finished part into a child object with transform, renderer and display colour, and AddParts does
 * so for a list in order.
 */
#include "foundation/PrimitivePart.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

namespace detail {

void ReadVec3(engine::AssetReader& reader, std::string_view field, glm::vec3& value, float minimum,
              float maximum) {
    reader.ReadVec3(field, value, minimum, maximum);
}

std::vector<PrimitivePart> ReadParts(engine::AssetReader& reader, std::string_view field) {
    return records::ReadRecordList<PrimitivePart>(reader, field);
}

}  // namespace detail

namespace {

// Bounds each position coordinate to -1000 to 1000 and each scale factor to 0 to 1000.
constexpr float PlacementLimit = 1000;

// Names match exactly, including case, so "cube" is not found. On failure mesh is left as it was.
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
    records::ReportUnknownFields(reader, {"name", "mesh", "position", "euler", "scale", "color", "unlit"});
    records::ReadString(reader, "name", name);
    std::string meshName;
    records::ReadString(reader, "mesh", meshName);
    // An empty mesh name is accepted and keeps the mesh the part already has. An unknown name ends
    // the read here, before placement and colour are read.
    if (!meshName.empty() && !ParseMesh(meshName, mesh)) {
        reader.Problem("mesh", "names no built-in mesh");
        return false;
    }
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "euler", euler, -360, 360);
    detail::ReadVec3(reader, "scale", scale, 0, PlacementLimit);
    reader.ReadColor("color", color);
    // The flag is touched only when the field is present, and its current value is the fallback.
    if (reader.Has("unlit")) unlit = reader.Get<bool>("unlit", unlit);
    return true;
}

engine::MeshRenderer* AddPart(engine::GameObject& parent, const PrimitivePart& part) {
    engine::GameObject* object = engine::GameObject::Create(part.name, &parent);
    // The new object is a child of parent, so the placement below is relative to the parent and
    // not to the world.
    engine::Transform& transform = object->GetTransform();
    transform.localPosition = part.position;
    // Angles are stored in degrees and glm expects radians: 90 becomes about 1.571 before the
    // quaternion is built.
    transform.localRotation = glm::quat(glm::radians(part.euler));
    transform.localScale = part.scale;
    engine::Material material;
    material.color = part.color;
    material.shading = part.unlit ? engine::Material::Shading::Unlit : engine::Material::Shading::Lit;
    auto* renderer = object->AddComponent<engine::MeshRenderer>(part.mesh, material);
    // Records the same colour as the material's, so the part's own colour can still be looked up
    // from the component.
    object->AddComponent<DisplayColor>()->baseColor = part.color;
    return renderer;
}

void AddParts(engine::GameObject& parent, const std::vector<PrimitivePart>& parts) {
    for (const PrimitivePart& part : parts) AddPart(parent, part);
}

}  // namespace Varnholt
