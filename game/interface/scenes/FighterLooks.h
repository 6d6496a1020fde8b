#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "interface/scenes/SceneParts.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

namespace Varnholt {

// How one fighter kind is shown outside the battle: its figure made of built-in meshes.
struct FighterLook {
    FighterID kind = FighterID::Hangun_Soldier;
    std::vector<PrimitivePart> parts;
    bool Read(engine::AssetReader& reader);
};

// Asset "Scenes/FighterLooks": the display figures of the home and fighter scenes, one per kind.
struct FighterLookSettings {
    static constexpr std::string_view ClassName = "FighterLookSettings";
    static constexpr const char* AssetName = "Scenes/FighterLooks";

    std::vector<FighterLook> looks;
    void Read(engine::AssetReader& reader);

    // The kind's figure added under `root`; a kind without a look (or no asset) gets a plain box
    // so it still shows, and the problem is logged once per build.
    static void Build(engine::GameObject& root, FighterID kind);
};

// "Hangun_Soldier" and the other kinds' enumerator names, and back.
std::string_view FighterIDName(FighterID kind);
std::optional<FighterID> FighterIDFromName(std::string_view name);

}  // namespace Varnholt
