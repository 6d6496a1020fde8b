#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/EffectManager.h"
#include "foundation/Enums.h"
#include "foundation/PrimitivePart.h"

namespace engine {
class AssetReader;
}

// The designers' values for the battle scene and its world pieces, read from resources/Battle/.
// Missing values keep the defaults below; broken ones are reported with file and field and mended,
// and entries that cannot be built are dropped.
namespace Varnholt {

// A box standing on the ground of a map, blocking walkers and deploys.
class ObstacleLayout {
public:
    glm::vec2 center{0.0f};            // x, z from the map's pivot (its near edge's middle)
    glm::vec3 size{4.0f, 2.0f, 4.0f};  // edge lengths [Limit: 0.1 .. 200]
    bool Read(engine::AssetReader& reader);
};

// An enemy spawner inside a map.
class SpawnerLayout {
public:
    glm::vec2 position{0.0f};  // x, z from the map's pivot
    float yaw = 180;           // degrees about the vertical; 180 faces the bridge ground before the map
    int spawnRadius = 5;       // [Limit: 1 .. 50]
    bool Read(engine::AssetReader& reader);
};

// A map of one environment: a flat ground that starts at its pivot and runs `length` along +z.
class MapLayout {
public:
    std::string mapID;  // pool key and template name [Limit: not empty, unique]
    Varnholt::EnvironmentType environmentType = Varnholt::EnvironmentType::Forest;
    float width = 80;   // metres along x [Limit: 10 .. 500]
    float length = 80;  // metres along z; the next bridge ground starts there [Limit: 10 .. 500]
    glm::vec4 groundColor{0.3f, 0.55f, 0.25f, 1.0f};
    glm::vec4 obstacleColor{0.4f, 0.35f, 0.3f, 1.0f};
    std::vector<ObstacleLayout> obstacles;
    std::vector<SpawnerLayout> spawners;
    bool Read(engine::AssetReader& reader);
};

// A bridge ground: a strip that starts at its pivot and runs `length` along +z to the next map.
class BridgeGroundLayout {
public:
    std::string bridgeGroundID;  // [Limit: not empty, unique]
    float width = 30;            // [Limit: 5 .. 500]
    float length = 60;           // [Limit: 51 .. 500]: fighters gather 50 in
    glm::vec4 color{0.55f, 0.45f, 0.35f, 1.0f};
    bool Read(engine::AssetReader& reader);
};

// One prop of a map's scenery, made of built-in meshes around its own foot.
class SceneryProp {
public:
    std::vector<PrimitivePart> parts;  // [Limit: not empty]
    bool Read(engine::AssetReader& reader);
};

// What stands around the maps of one environment, for the eye only (no collider, no navigation
// source): a wider ground under the map reaching past its sides and ends, rows of props along both
// side edges, and flat patches of other ground colours on the map itself, which fighters walk over.
class SceneryLayout {
public:
    Varnholt::EnvironmentType environmentType = Varnholt::EnvironmentType::Forest;
    glm::vec4 groundColor{0.25f, 0.45f, 0.2f, 1.0f};
    float reach = 30;   // metres of ground past each side and each end of the map [Limit: 0 .. 200]
    float margin = 2;   // metres from a side edge to the first row of props [Limit: 0 .. 50]
    float spacing = 7;  // metres between props along a row and between rows [Limit: 1 .. 100]
    int rows = 3;       // rows of props on each side [Limit: 0 .. 10]
    int patches = 0;    // flat patches on the map [Limit: 0 .. 200]
    std::vector<glm::vec4> patchColors;  // one is picked per patch; none gives no patches
    std::vector<SceneryProp> props;      // one is picked per spot; none gives no props
    // The air over the environment: sky from the zenith down to the horizon, and fog towards the
    // horizon's colour from fogStart to fogEnd metres away.
    glm::vec4 zenithColor{0.33f, 0.53f, 0.84f, 1.0f};
    glm::vec4 horizonColor{0.76f, 0.85f, 0.93f, 1.0f};
    float fogStart = 45;  // [Limit: 0 .. 1000]
    float fogEnd = 260;   // [Limit: fogStart + 1 .. 2000]
    float grain = 0.6f;   // mottling of the ground [Limit: 0 .. 1]
    bool Read(engine::AssetReader& reader);
};

// Asset "Battle/BattleWorld": every map and bridge ground the pools may build.
class BattleWorldSettings {
public:
    static constexpr std::string_view ClassName = "BattleWorldSettings";
    static constexpr const char* AssetName = "Battle/BattleWorld";

    std::vector<BridgeGroundLayout> bridgeGrounds;
    std::vector<MapLayout> maps;
    std::vector<SceneryLayout> sceneries;  // at most one per environment; a map without one stands bare
    // The environment's scenery, or null.
    const SceneryLayout* Scenery(Varnholt::EnvironmentType environmentType) const;
    // Reports an environment without a map (a band naming it could not be built).
    void Read(engine::AssetReader& reader);
};

// One particle effect's look.
class EffectLayout {
public:
    float duration = 0.5f;       // seconds of emission [Limit: 0.05 .. 2]
    float startLifetime = 0.8f;  // seconds [Limit: 0.05 .. 2]
    float startSpeed = 4;        // metres per second [Limit: 0 .. 100]
    float startSize = 0.5f;      // metres [Limit: 0.01 .. 20]
    float shapeRadius = 0.5f;    // metres [Limit: 0 .. 50]
    int burstCount = 20;         // particles [Limit: 0 .. 500]
    float gravityModifier = 0;   // [Limit: -5 .. 5]
    glm::vec4 color{1.0f, 0.6f, 0.2f, 1.0f};
    // Over its life a particle grows to endSize times its size and its colour turns to endColor
    // times its own (alpha 0 fades it out); glowing ones add their light.
    float endSize = 2.0f;  // [Limit: 0 .. 10]
    glm::vec4 endColor{1.0f, 0.45f, 0.2f, 0.0f};
    bool glow = true;
    bool Read(engine::AssetReader& reader);
};

// Asset "Battle/BattleScene": camera, confetti, markers and the level flow's scene values.
class BattleSceneSettings {
public:
    static constexpr std::string_view ClassName = "BattleSceneSettings";
    static constexpr const char* AssetName = "Battle/BattleScene";

    int testLevel = 0;                                  // [Limit: >= 0]; 0 plays the saved level
    float reviveWaitTime = 5;                           // seconds [Limit: 0 .. 60]
    glm::vec3 cameraOffset{0.0f, 32.0f, -24.0f};        // from the rig [Limit: each -200 .. 200]
    float cameraPitch = 55;                             // degrees down [Limit: 0 .. 90]
    float cameraFieldOfView = 50;                       // degrees [Limit: 10 .. 120]
    glm::vec3 lightEuler{50.0f, -30.0f, 0.0f};          // degrees
    std::array<EffectLayout, EffectKindCount> effects;  // in EffectKind order
    std::vector<EffectLayout> confetti;                 // played together on completion
    void Read(engine::AssetReader& reader);
};

}  // namespace Varnholt
