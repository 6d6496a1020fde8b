/*
 * Turns the home scene's settings record into live objects. The Read methods fill the settings
 * structs, nested ones included, and Build loads that record once and hands its parts to the
 * builders. BuildSide runs twice, for the player's and the enemy's side, and returns the particle
 * systems it made in a BuiltSide. Build creates the driver last and copies those pointers and the
 * environment decorations into its fields, so the driver starts with everything it plays or moves
 * already in the scene.
 */
#include "interface/scenes/HomeScene.h"

#include <memory>
#include <string>

#include "battle/fighters/FighterLooks.h"
#include "engine/Animator.h"
#include "engine/Atmosphere.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "foundation/RecordFields.h"
#include "interface/scenes/EnvironmentDecorations.h"
#include "interface/scenes/GameServices.h"
#include "interface/scenes/GirlsDisplayAnimateController.h"
#include "interface/scenes/HomeManager.h"
#include "interface/views/ViewLayout.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// Bound for each coordinate of a position read here, in both directions: -1000 to 1000. Angles use
// -360 to 360 instead.
constexpr float PlacementLimit = 1000;

// Turns about the vertical axis. The settings hold degrees while glm builds a quaternion from
// radians, hence the conversion. Yaw(90) turns something facing +z towards +x, and Yaw(180) makes
// it face -z.
glm::quat Yaw(float degrees) {
    return glm::quat(glm::radians(glm::vec3(0.0f, degrees, 0.0f)));
}

// The side's figures and particle systems; the fireball's explosion is its last child.
struct BuiltSide {
    // Plain pointers to components that sit on the side's child objects. They are handed on to the
    // driver, and nothing here deletes them.
    engine::ParticleSystem* handgun = nullptr;
    engine::ParticleSystem* rocket = nullptr;
    engine::ParticleSystem* flame = nullptr;
    engine::ParticleSystem* fireball = nullptr;
};

// Everything hangs below one root, so the side's position and yaw carry its figures, muzzles and
// fireball along, and all their own positions are local to that root. The particle looks come from
// the shared settings, so a changed muzzle or explosion look shows on both sides.
BuiltSide BuildSide(engine::GameObject& parent, const std::string& name, const DisplaySide& side,
                    const HomeSceneSettings& settings) {
    engine::GameObject* root = engine::GameObject::Create(name, &parent);
    root->GetTransform().localPosition = side.position;
    root->GetTransform().localRotation = Yaw(side.yaw);
    for (const DisplayFigure& figure : side.figures) {
        // The object is named after its fighter kind, so two figures of one kind on a side share a
        // name.
        engine::GameObject* object =
            engine::GameObject::Create(std::string(FighterIDName(figure.kind)), root);
        object->GetTransform().localPosition = figure.position;
        object->GetTransform().localRotation = Yaw(figure.yaw);
        FighterLookSettings::Build(*object, figure.kind);
    }
    BuiltSide built;
    built.handgun = AddParticles(*root, "HandgunMuzzle", side.handgunMuzzle, settings.handgunMuzzle);
    built.rocket = AddParticles(*root, "RocketMuzzle", side.rocketMuzzle, settings.rocketMuzzle);
    built.flame = AddParticles(*root, "FlamethrowerMuzzle", side.flameMuzzle, settings.flame);
    built.fireball = AddParticles(*root, "FireBall", side.fireballStart, settings.fireball);
    PrimitivePart ball;
    ball.name = "Ball";
    ball.mesh = engine::PrimitiveType::Sphere;
    ball.scale = glm::vec3(settings.fireballSize);
    ball.color = settings.fireballColor;
    ball.unlit = true;
    // The ball has to be added before the explosion. The driver expects the explosion as the last
    // child of the fireball's object, so any further part belongs above the next call.
    AddParts(built.fireball->Owner(), {ball});
    // A zero offset keeps the explosion at the fireball's own spot, so it goes off wherever the
    // flight has taken the object.
    AddParticles(built.fireball->Owner(), "Explosion", glm::vec3(0.0f), settings.explosion);
    return built;
}

}  // namespace

// Returns false when the kind names no fighter, since there would be no look to build. In that
// case the position and yaw are not read and the default kind stays in place.
bool DisplayFigure::Read(engine::AssetReader& reader) {
    // The names listed here must match the fields read below. A field added to the struct needs
    // both its read call and its name in this list, or a correct record is reported as having an
    // unknown field.
    records::ReportUnknownFields(reader, {"kind", "position", "yaw"});
    std::string kindName;
    records::ReadString(reader, "kind", kindName);
    std::optional<FighterID> read = FighterIDFromName(kindName);
    if (!read) {
        reader.Problem("kind", "names no fighter kind");
        return false;
    }
    kind = *read;
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    records::ReadFloat(reader, "yaw", yaw, -360, 360);
    return true;
}

// The muzzle and fireball positions are relative to the side's root, not to the scene or to a
// figure. Moving a figure therefore leaves its muzzle flash where it was.
void DisplaySide::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"position", "yaw", "figures", "handgunMuzzle", "rocketMuzzle",
                                          "flameMuzzle", "fireballStart"});
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    records::ReadFloat(reader, "yaw", yaw, -360, 360);
    figures = records::ReadRecordList<DisplayFigure>(reader, "figures");
    detail::ReadVec3(reader, "handgunMuzzle", handgunMuzzle, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "rocketMuzzle", rocketMuzzle, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "flameMuzzle", flameMuzzle, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "fireballStart", fireballStart, -PlacementLimit, PlacementLimit);
}

void DisplayCharacter::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"position", "yaw", "standSeconds", "parts"});
    detail::ReadVec3(reader, "position", position, -PlacementLimit, PlacementLimit);
    records::ReadFloat(reader, "yaw", yaw, -360, 360);
    // The lower bound of 0.1 keeps the stand state's length above zero.
    records::ReadFloat(reader, "standSeconds", standSeconds, 0.1f, 60);
    parts = detail::ReadParts(reader, "parts");
}

// Camera and light angles stay in degrees here, and Build converts them where needed. The particle
// looks are read once at this level because both sides use them, while the places where they
// appear belong to each side's own record.
void HomeSceneSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(
        reader, {"cameraPosition", "cameraEuler", "cameraFieldOfView", "backgroundColor", "lightEuler",
                 "playerSide", "enemySide", "handgunMuzzle", "rocketMuzzle", "flame", "fireball", "explosion",
                 "fireballColor", "fireballSize", "character"});
    detail::ReadVec3(reader, "cameraPosition", cameraPosition, -PlacementLimit, PlacementLimit);
    detail::ReadVec3(reader, "cameraEuler", cameraEuler, -360, 360);
    records::ReadFloat(reader, "cameraFieldOfView", cameraFieldOfView, 10, 120);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadVec3(reader, "lightEuler", lightEuler, -360, 360);
    detail::ReadElement(reader, "playerSide", playerSide);
    detail::ReadElement(reader, "enemySide", enemySide);
    detail::ReadElement(reader, "handgunMuzzle", handgunMuzzle);
    detail::ReadElement(reader, "rocketMuzzle", rocketMuzzle);
    detail::ReadElement(reader, "flame", flame);
    detail::ReadElement(reader, "fireball", fireball);
    detail::ReadElement(reader, "explosion", explosion);
    detail::ReadColor(reader, "fireballColor", fireballColor);
    records::ReadFloat(reader, "fireballSize", fireballSize, 0.01f, 10);
    detail::ReadElement(reader, "character", character);
}

// The name comes from the driver's constant and has to stay equal to the loading scene's fallback,
// "Home", and to the name the placeholder scenes check for. The lambda drops the driver that Build
// returns, as the scene's objects hold it.
void HomeScene::Register() {
    engine::SceneManager::RegisterScene(HomeManager::SceneName, [] { Build(); });
}

// The services and the view manager are placed before the scene's own objects, and the driver
// comes after all of them because it needs their pointers.
HomeManager* HomeScene::Build() {
    auto settings =
        engine::Resources::LoadOrDefault<HomeSceneSettings>(HomeSceneSettings::AssetName, "HomeScene");

    GameServices::PlaceInScene();
    ViewManager::PlaceInScene();

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->GetTransform().localPosition = settings->cameraPosition;
    camera->GetTransform().localRotation = glm::quat(glm::radians(settings->cameraEuler));
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = settings->cameraFieldOfView;
    lens->backgroundColor = settings->backgroundColor;

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>();
    light->GetTransform().SetEulerAngles(settings->lightEuler);
    // The sky over the scenery: the background colour overhead, paler towards the horizon.
    auto* air = light->AddComponent<engine::Atmosphere>();
    // Taking 80% of the background colour darkens the sky overhead: the default (0.55, 0.72, 0.9)
    // becomes (0.44, 0.576, 0.72). The vec3 conversion drops the alpha.
    air->zenithColor = glm::vec3(settings->backgroundColor) * 0.8f;
    // Moves the colour 45% of the way to white. The default red of 0.55 becomes 0.55 + 0.45 * 0.45
    // = 0.7525.
    air->horizonColor = glm::mix(glm::vec3(settings->backgroundColor), glm::vec3(1.0f), 0.45f);

    engine::GameObject* environments = engine::GameObject::Create("Environments");
    std::vector<engine::GameObject*> decorations = EnvironmentDecorationSettings::Build(*environments);

    engine::GameObject* battle = engine::GameObject::Create("DisplayBattle");
    BuiltSide player = BuildSide(*battle, "PlayerSide", settings->playerSide, *settings);
    BuiltSide enemy = BuildSide(*battle, "EnemySide", settings->enemySide, *settings);

    engine::GameObject* character = engine::GameObject::Create("DisplayCharacter");
    character->GetTransform().localPosition = settings->character.position;
    character->GetTransform().localRotation = Yaw(settings->character.yaw);
    AddParts(*character, settings->character.parts);
    auto* animator = character->AddComponent<engine::Animator>();
    // The state takes its name from the controller's constant, so the animator and the controller
    // agree on it.
    animator->AddState({GirlsDisplayAnimateController::StandState, settings->character.standSeconds, true});
    character->AddComponent<GirlsDisplayAnimateController>()->characterAnimator = animator;

    // The fields below have to be filled before the driver's Start runs, because they are null
    // until then.
    auto* driver = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
    driver->enemyHandgunMuzzle = enemy.handgun;
    driver->enemyRocketMuzzle = enemy.rocket;
    driver->enemyFlamwthrowerMuzzle = enemy.flame;
    driver->playerHandgunMuzzle = player.handgun;
    driver->playerRocketMuzzle = player.rocket;
    driver->playerFlamwthrowerMuzzle = player.flame;
    driver->playerFireBallEffect = player.fireball;
    driver->enemyFireBallEffect = enemy.fireball;
    // The decorations are kept as object references, which can be tested for an object that is
    // gone, unlike the plain particle pointers above.
    for (engine::GameObject* decoration : decorations) driver->environmentObjects.emplace_back(decoration);
    return driver;
}

}  // namespace Varnholt
