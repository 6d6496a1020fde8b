#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "foundation/Enums.h"
#include "foundation/FighterKinds.h"
#include "foundation/PrimitivePart.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

namespace Varnholt {

// How one fighter kind looks: its figure made of built-in meshes, the same in the battle and in
// the home and fighter scenes.
struct FighterLook {
    FighterID kind = FighterID::Hangun_Soldier;
    std::vector<PrimitivePart> parts;
    bool Read(engine::AssetReader& reader);
};

// Asset "Scenes/FighterLooks": the figures of the battle's fighters and of the home and fighter
// scenes' displays, one per kind.
struct FighterLookSettings {
    static constexpr std::string_view ClassName = "FighterLookSettings";
    static constexpr const char* AssetName = "Scenes/FighterLooks";

    std::vector<FighterLook> looks;
    void Read(engine::AssetReader& reader);

    // The kind's figure added under `root`; a kind without a look (or no asset) gets a plain box
    // so it still shows, and the problem is logged once per build.
    static void Build(engine::GameObject& root, FighterID kind);

    // The kind's parts, or nothing when the asset or the kind's look is missing (not logged: the
    // caller picks its own stand-in).
    static std::optional<std::vector<PrimitivePart>> PartsOf(FighterID kind);
};

// A part's colour on one side's fighter: `strength` (0..1) of the way from its own colour to the
// side's, so the kinds stay apart and the sides read at a glance.
glm::vec4 SideTinted(const glm::vec4& color, const glm::vec4& sideColor, float strength);
// The first part of that name, or null.
const PrimitivePart* FindPart(const std::vector<PrimitivePart>& parts, std::string_view name);

}  // namespace Varnholt
