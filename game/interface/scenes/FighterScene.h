#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "interface/scenes/SceneParts.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

class FighterManager;

// A confetti burst of the fighter scene.
struct ConfettiLayout {
    glm::vec3 position{0.0f};             // metres [Limit: -1000..1000]
    glm::vec3 euler{-90.0f, 0.0f, 0.0f};  // degrees; the burst flies along the object's forward axis
    ParticleLook look;
    bool Read(engine::AssetReader& reader);
};

// Asset "Scenes/FighterScene": the camera rig, the light, the display spot and the confetti of the
// scene "Fighter", and the driver's camera spots and tints.
struct FighterSceneSettings {
    static constexpr std::string_view ClassName = "FighterSceneSettings";
    static constexpr const char* AssetName = "Scenes/FighterScene";

    glm::vec3 cameraEuler{32.0f, 0.0f, 0.0f};  // degrees
    float cameraFieldOfView = 50;              // degrees [Limit: 10..120]
    glm::vec4 backgroundColor{0.55f, 0.72f, 0.9f, 1.0f};
    glm::vec3 lightEuler{45.0f, 30.0f, 0.0f};
    glm::vec3 cameraSoldierPos{2.5f, 6.0f, -6.5f};
    glm::vec3 cameraTankPos{3.0f, 6.0f, -8.0f};
    glm::vec3 cameraRocketPos{3.0f, 6.0f, -8.0f};
    glm::vec3 cameraNuclearPos{5.0f, 11.0f, -15.5f};
    glm::vec4 lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec3 displayPosition{0.0f};
    float displayYaw = 200;  // degrees; turns the figure a little towards the camera
    std::vector<PrimitivePart> pedestal;
    std::vector<ConfettiLayout> confetti;
    void Read(engine::AssetReader& reader);
};

// The scene "Fighter", built by code: the view manager and the services, the camera rig, the five
// environments' scenery, one display object per listed player asset, the confetti and the driver.
class FighterScene {
public:
    static void Register();
    // Builds the scene's objects into the current scene and returns its driver.
    static FighterManager* Build();
};

}  // namespace Varnholt
