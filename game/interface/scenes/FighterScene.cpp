/*
 * Builds the fighter scene in code from one settings asset and wires the results into its driver.
 * Register ties Build to the scene's name; Build places the services and views, then the camera,
 * light, scenery, figures and confetti. The driver is created before the figures because the loops
 * append to its lists as they go. Its Start and selection methods work on these fields, so they
 * have to be filled before it starts.
 */
#include "interface/scenes/FighterScene.h"

#include <memory>
#include <string>

#include "battle/fighters/FighterLooks.h"
#include "engine/Atmosphere.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "foundation/FighterKinds.h"
#include "foundation/RecordFields.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/EnvironmentDecorations.h"
#include "interface/scenes/FighterManager.h"
#include "interface/scenes/GameServices.h"
#include "interface/views/ViewLayout.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {
// One bound for the confetti, camera and display positions, applied to each component in both
// directions.
constexpr float PlacementLimit = 1000;
}

// Returns true in every case: unlike an environment's entry, a burst has no field it cannot do
// without.
bool ConfettiLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"position", "euler", "look"});
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "euler", euler, -360, 360);
    detail::ReadElement(reader, "look", look);
    return true;
}

void FighterSceneSettings::Read(engine::AssetReader& reader) {
    // This list has to match the reads below; a field that is read but not listed here would be
    // reported as unknown.
    records::ReportUnknownFields(
        reader, {"cameraEuler", "cameraFieldOfView", "backgroundColor", "lightEuler", "cameraSoldierPos",
                 "cameraTankPos", "cameraRocketPos", "cameraNuclearPos", "lockedColor", "unlockedColor",
                 "displayPosition", "displayYaw", "pedestal", "confetti"});
    detail::ReadVec3(reader, "cameraEuler", cameraEuler, -360, 360);
    records::ReadFloat(reader, "cameraFieldOfView", cameraFieldOfView, 10, 120);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadVec3(reader, "lightEuler", lightEuler, -360, 360);
    detail::ReadVec3(reader, "cameraSoldierPos", cameraSoldierPos, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "cameraTankPos", cameraTankPos, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "cameraRocketPos", cameraRocketPos, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "cameraNuclearPos", cameraNuclearPos, -PlacementLimit, PlacementLimit);
    detail::ReadColor(reader, "lockedColor", lockedColor);
    detail::ReadColor(reader, "unlockedColor", unlockedColor);
    detail::ReadVec3(reader, "displayPosition", displayPosition, -PlacementLimit, PlacementLimit);
    records::ReadFloat(reader, "displayYaw", displayYaw, -360, 360);
    pedestal = detail::ReadParts(reader, "pedestal");
    confetti = records::ReadRecordList<ConfettiLayout>(reader, "confetti");
}

// The lambda drops the driver that Build returns; the pointer is for code that calls Build
// directly.
void FighterScene::Register() {
    engine::SceneManager::RegisterScene(FighterManager::SceneName, [] { Build(); });
}

FighterManager* FighterScene::Build() {
    // Everything below uses settings without a null check, relying on this call to give default
    // settings when the asset does not load.
    auto settings = engine::Resources::LoadOrDefault<FighterSceneSettings>(FighterSceneSettings::AssetName,
                                                                           "FighterScene");

    GameServices::PlaceInScene();
    ViewManager::PlaceInScene();

    // The driver moves the camera inside its rig, so the rig can place the whole view.
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    engine::GameObject* camera = engine::GameObject::Create("Main Camera", rig);
    camera->tag = "MainCamera";
    // Starts at the soldier spot, in the same rig space the driver moves it in, so a first
    // selection that uses that spot needs no glide.
    camera->GetTransform().localPosition = settings->cameraSoldierPos;
    // The asset holds degrees, while glm builds a quaternion from angles in radians.
    camera->GetTransform().localRotation = glm::quat(glm::radians(settings->cameraEuler));
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = settings->cameraFieldOfView;
    lens->backgroundColor = settings->backgroundColor;

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>();
    light->GetTransform().SetEulerAngles(settings->lightEuler);
    // The sky over the scenery: the background colour overhead, paler towards the horizon.
    auto* air = light->AddComponent<engine::Atmosphere>();
    // Only red, green and blue are used. The default background (0.55, 0.72, 0.9) gives a zenith
    // of (0.44, 0.576, 0.72) and, 45 percent of the way to white, a horizon of about (0.75, 0.85,
    // 0.95).
    air->zenithColor = glm::vec3(settings->backgroundColor) * 0.8f;
    air->horizonColor = glm::mix(glm::vec3(settings->backgroundColor), glm::vec3(1.0f), 0.45f);

    engine::GameObject* environments = engine::GameObject::Create("Environments");
    // The driver does not exist yet, so the roots are kept here and handed over at the end of
    // Build.
    std::vector<engine::GameObject*> decorations = EnvironmentDecorationSettings::Build(*environments);

    engine::GameObject* display = engine::GameObject::Create("FighterDisplay");
    // The pedestal and the figures are children of this object, so displayPosition moves them
    // together.
    display->GetTransform().localPosition = settings->displayPosition;
    engine::GameObject* pedestal = engine::GameObject::Create("Pedestal", display);
    AddParts(*pedestal, settings->pedestal);

    auto* driver = engine::GameObject::Create("FighterManager")->AddComponent<FighterManager>();
    // Walks the same kinds and assets as FighterManager::Start, so each item in the view's list
    // has a figure of the same name. Change both loops together.
    for (FighterID kind : FighterScreenOrder)
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind)) {
            engine::GameObject* figure = engine::GameObject::Create(asset.fighterName, display);
            // The yaw is set on the figure and not on the display object, so the pedestal keeps
            // its own orientation.
            figure->GetTransform().localRotation =
                glm::quat(glm::radians(glm::vec3(0.0f, settings->displayYaw, 0.0f)));
            FighterLookSettings::Build(*figure, kind);
            // All figures share one spot, so each starts hidden and a selection shows one. When
            // the player owns no fighter nothing is selected, and without this they would all
            // stand inside each other.
            figure->SetActive(false);
            driver->fighterObjectConfigurations.emplace_back(asset.fighterName, figure);
        }

    engine::GameObject* confetti = engine::GameObject::Create("Confetti");
    int index = 0;
    for (const ConfettiLayout& layout : settings->confetti) {
        engine::ParticleSystem* burst =
            AddParticles(*confetti, "Confetti" + std::to_string(index++), layout.position, layout.look);
        // The layout's default of -90 degrees about x turns the +Z axis to +Y.
        burst->Owner().GetTransform().localRotation = glm::quat(glm::radians(layout.euler));
        driver->confettiEffects.push_back(burst);
    }

    // These replace the driver's own defaults, which are the same numbers. Changing a spot or tint
    // only in FighterManager has no effect on a scene built here.
    driver->cameraSoldierPos = settings->cameraSoldierPos;
    driver->cameraTankPos = settings->cameraTankPos;
    driver->cameraRocketPos = settings->cameraRocketPos;
    driver->cameraNuclearPos = settings->cameraNuclearPos;
    driver->cameraTrans = &camera->GetTransform();
    driver->lockedColor = settings->lockedColor;
    driver->unlockedColor = settings->unlockedColor;
    for (engine::GameObject* decoration : decorations) driver->environmentObjects.emplace_back(decoration);
    return driver;
}

}  // namespace Varnholt
