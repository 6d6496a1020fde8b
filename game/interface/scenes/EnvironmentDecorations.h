#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interface/scenes/SceneParts.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

namespace Varnholt {

// One environment's scenery: a root object named after its environment ("Forest", ...) and the
// props under it.
struct EnvironmentDecoration {
    std::string name;  // [Limit: not empty]
    std::vector<PrimitivePart> parts;
    bool Read(engine::AssetReader& reader);
};

// Asset "Scenes/Environments": the scenery of the five environments, shared by the home and the
// fighter scene. The scene drivers show the one named after the current environment.
struct EnvironmentDecorationSettings {
    static constexpr std::string_view ClassName = "EnvironmentDecorationSettings";
    static constexpr const char* AssetName = "Scenes/Environments";

    std::vector<EnvironmentDecoration> environments;
    void Read(engine::AssetReader& reader);

    // Builds every environment under `parent`, in the asset's order; a missing asset gives none.
    static std::vector<engine::GameObject*> Build(engine::GameObject& parent);
};

}  // namespace Varnholt
