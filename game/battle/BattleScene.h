#pragma once

#include <string>

#include "battle/EffectManager.h"
#include "battle/PoolManager.h"

namespace engine {
class GameObject;
}

namespace Varnholt {

class IngameManager;
class MapLayout;
class SceneryLayout;
class BridgeGroundLayout;
class EffectLayout;
class BattleWorldSettings;
class BattleSceneSettings;

// The "Ingame" scene, built by code from the designers' values in resources/Battle/: the level flow,
// the pools with every battle template, the effects, the camera rig, the confetti and the deploy
// marker. Map and bridge-ground templates come from "Battle/BattleWorld": a flat ground box on the
// Ground layer, obstacle boxes on the Obstacle layer (both read by the navigation bake), the anchor
// for the next piece and the enemy spawners.
class BattleScene {
public:
    static constexpr const char* SceneName = "Ingame";

    static std::string MapTemplateName(const std::string& mapID) { return "Map/" + mapID; }
    static std::string BridgeGroundTemplateName(const std::string& bridgeGroundID) {
        return "BridgeGround/" + bridgeGroundID;
    }
    static std::string EffectTemplateName(EffectKind kind);

    // Registers the maps, bridge grounds and effects with engine::Templates and lists the pieces in
    // `pools`. Registering again replaces the builders.
    static void RegisterWorldTemplates(PoolTemplates& pools);
    // Every template of the battle: the world's and those of the kinds' owners.
    static PoolTemplates RegisterTemplates();
    // Registers the scene; each load registers the templates afresh and builds the scene.
    static void Register();
    // Builds the battle's objects into the current scene and returns its level flow, whose set-up
    // runs on the first frame (so a test may change its scene fields before stepping).
    static IngameManager* Build(const PoolTemplates& pools);

    // The builders, for tests that need one piece without a battle.
    static void BuildMap(engine::GameObject& root, const MapLayout& layout,
                         const SceneryLayout* scenery = nullptr);
    // The map's scenery under a "Scenery" child of `root`: looks only, nothing the battle hits or walks.
    static void BuildScenery(engine::GameObject& root, const MapLayout& layout, const SceneryLayout& scenery);
    static void BuildBridgeGround(engine::GameObject& root, const BridgeGroundLayout& layout);
    static void BuildEffect(engine::GameObject& root, const EffectLayout& layout);
};

}  // namespace Varnholt
