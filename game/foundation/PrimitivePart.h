#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/MeshRenderer.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

// Figures and props made of built-in meshes: the fighters' looks, the scenery of the battle maps and
// of the home and fighter scenes. A missing value keeps the default below, a broken one is reported
// with file and field and keeps it too.
namespace Varnholt {

// The colour a mesh part was made with. A tint multiplies it, so a black tint gives a silhouette
// and a white one the part's own look, as a tinted textured material would.
class DisplayColor : public engine::Component {
public:
    glm::vec4 baseColor{1.0f};
};

// One built-in mesh placed under its figure's root.
struct PrimitivePart {
    std::string name = "Part";
    engine::PrimitiveType mesh = engine::PrimitiveType::Cube;
    glm::vec3 position{0.0f};  // metres from the figure's root [Limit: -1000..1000]
    glm::vec3 euler{0.0f};     // degrees
    glm::vec3 scale{1.0f};     // [Limit: 0..1000]
    glm::vec4 color{1.0f};
    bool unlit = false;
    bool Read(engine::AssetReader& reader);
};

namespace detail {
void ReadVec3(engine::AssetReader& reader, std::string_view field, glm::vec3& value, float minimum,
              float maximum);
std::vector<PrimitivePart> ReadParts(engine::AssetReader& reader, std::string_view field);
}  // namespace detail

// Adds the part as a child of `parent`, with its mesh, colour and DisplayColor.
engine::MeshRenderer* AddPart(engine::GameObject& parent, const PrimitivePart& part);
// Adds each part as a child of `parent`.
void AddParts(engine::GameObject& parent, const std::vector<PrimitivePart>& parts);

}  // namespace Varnholt
