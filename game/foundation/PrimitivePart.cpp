#include "foundation/PrimitivePart.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/detail/RecordFields.h"

namespace Varnholt {

namespace detail {

namespace {
// N finite numbers, each within [minimum, maximum]; anything else is reported and keeps the value.
template <int N>
void ReadNumbers(engine::AssetReader& reader, std::string_view field, glm::vec<N, float>& out, float minimum,
                 float maximum) {
    if (!reader.Has(field)) return;
    const nlohmann::json& json = reader.Raw().at(std::string(field));
    float read[N] = {};
    bool good = json.is_array() && json.size() == N;
    for (int i = 0; good && i < N; i++) {
        good = json[i].is_number();
        if (good) read[i] = json[i].get<float>();
        good = good && std::isfinite(read[i]) && read[i] >= minimum && read[i] <= maximum;
    }
    if (!good) {
        reader.Problem(field,
                       "is not a list of " + std::to_string(N) + " numbers in range; using the default");
        return;
    }
    for (int i = 0; i < N; i++) out[i] = read[i];
}
}  // namespace

void ReadVec3(engine::AssetReader& reader, std::string_view field, glm::vec3& value, float minimum,
              float maximum) {
    ReadNumbers<3>(reader, field, value, minimum, maximum);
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
    detail::ReadNumbers<4>(reader, "color", color, 0, 1);
    if (reader.Has("unlit")) unlit = reader.Get<bool>("unlit", unlit);
    return true;
}

engine::MeshRenderer* AddPart(engine::GameObject& parent, const PrimitivePart& part) {
    engine::GameObject* object = engine::GameObject::Create(part.name, &parent);
    engine::Transform& transform = object->GetTransform();
    transform.localPosition = part.position;
    transform.localRotation = glm::quat(glm::radians(part.euler));
    transform.localScale = part.scale;
    engine::Material material;
    material.color = part.color;
    material.shading = part.unlit ? engine::Material::Shading::Unlit : engine::Material::Shading::Lit;
    auto* renderer = object->AddComponent<engine::MeshRenderer>(part.mesh, material);
    object->AddComponent<DisplayColor>()->baseColor = part.color;
    return renderer;
}

void AddParts(engine::GameObject& parent, const std::vector<PrimitivePart>& parts) {
    for (const PrimitivePart& part : parts) AddPart(parent, part);
}

}  // namespace Varnholt
