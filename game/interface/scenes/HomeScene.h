#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/Enums.h"
#include "interface/scenes/SceneParts.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

class HomeManager;

// A figure of the display battle: a fighter kind's look at a spot of its side.
struct DisplayFigure {
    FighterID kind = FighterID::Hangun_Soldier;
    glm::vec3 position{0.0f};  // metres from the side's root
    float yaw = 0;             // degrees
    bool Read(engine::AssetReader& reader);
};

// One side of the display battle. Its root faces +z towards the other side; muzzles fire along it.
struct DisplaySide {
    glm::vec3 position{0.0f};
    float yaw = 0;  // degrees about the vertical
    std::vector<DisplayFigure> figures;
    glm::vec3 handgunMuzzle{0.4f, 1.0f, 0.6f};
    glm::vec3 rocketMuzzle{2.3f, 1.55f, 0.8f};
    glm::vec3 flameMuzzle{-2.0f, 1.0f, 0.9f};
    // Where the fireball waits and starts its flight (it lands at local z 30, at the other side).
    glm::vec3 fireballStart{2.3f, 1.55f, 1.0f};
    void Read(engine::AssetReader& reader);
};

// A character standing beside the battle in its stand animation.
struct DisplayCharacter {
    glm::vec3 position{0.0f};
    float yaw = 0;
    float standSeconds = 1.5f;  // length of one pass of the stand [Limit: 0.1..60]
    std::vector<PrimitivePart> parts;
    void Read(engine::AssetReader& reader);
};

// Asset "Scenes/HomeScene": the camera, the light and the display battle of the scene "Home".
struct HomeSceneSettings {
    static constexpr std::string_view ClassName = "HomeSceneSettings";
    static constexpr const char* AssetName = "Scenes/HomeScene";

    glm::vec3 cameraPosition{28.0f, 7.0f, 0.0f};
    glm::vec3 cameraEuler{12.0f, -90.0f, 0.0f};  // degrees
    float cameraFieldOfView = 50;                // degrees [Limit: 10..120]
    glm::vec4 backgroundColor{0.55f, 0.72f, 0.9f, 1.0f};
    glm::vec3 lightEuler{50.0f, -30.0f, 0.0f};
    DisplaySide playerSide;
    DisplaySide enemySide;
    ParticleLook handgunMuzzle;
    ParticleLook rocketMuzzle;
    ParticleLook flame;
    ParticleLook fireball;
    ParticleLook explosion;
    glm::vec4 fireballColor{1.0f, 0.55f, 0.15f, 1.0f};
    float fireballSize = 0.6f;  // metres across [Limit: 0.01..10]
    DisplayCharacter character;
    void Read(engine::AssetReader& reader);
};

// The scene "Home", built by code: the view manager and the services, the camera, the five
// environments' scenery, the display battle with its muzzles and fireballs, the displayed
// character and the home scene's driver.
class HomeScene {
public:
    static void Register();
    // Builds the scene's objects into the current scene and returns its driver.
    static HomeManager* Build();
};

}  // namespace Varnholt
