/*
 * Turns layout settings into the battle: maps, bridge grounds and effects become named templates,
 * and the fixed objects of the scene are created and wired directly. Register stores a callback
 * under the scene's name; when it runs, RegisterTemplates fills a PoolTemplates with template
 * names and Build hands that to the PoolManager. Templates have to be registered before Build,
 * which looks up the skill marker by its template name. The template callbacks share ownership of
 * the settings, because they read layouts long after the registering function has returned. Build
 * ends with the IngameManager, which receives pointers to the spawners, camera rig, navmesh object
 * and confetti made before it.
 */
#include "battle/BattleScene.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleLayers.h"
#include "battle/BattleSceneSettings.h"
#include "battle/FighterTemplates.h"
#include "battle/HeavyTemplates.h"
#include "battle/IngameManager.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/EnemySpawner.h"
#include "battle/world/FighterSpawner.h"
#include "battle/world/MapController.h"
#include "engine/Atmosphere.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSource.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "foundation/LevelConfiguration.h"

namespace Varnholt {

namespace {

// Indexed by the EffectKind value, so the order here has to follow that enum. A name too many
// fails to compile, but one too few leaves a null pointer at the end of the array.
constexpr const char* EffectNames[EffectKindCount] = {
    "FighterInit",  "BulletExplode", "SoldierExplode", "TankExplode",
    "DroneExplode", "RocketExplode", "NuclearExplode",
};

// Settings fall back to their defaults when the asset is missing or broken; the loader has said why.
template <class Settings>
std::shared_ptr<const Settings> LoadSettings() {
    // The result is shared and const, so a template callback can hold it and keep references to
    // the layouts inside it.
    return engine::Resources::LoadOrDefault<Settings>(Settings::AssetName, "BattleScene");
}

// A box on `layer` whose top face is at local height `center.y + size.y / 2`, seen by the
// navigation bake as floor or as a block.
engine::GameObject* AddBox(engine::GameObject& parent, const std::string& name, int layer, glm::vec3 center,
                           glm::vec3 size, glm::vec4 color, engine::NavMeshArea area) {
    // The box itself is left unscaled: the collider and the navigation source get the size
    // directly, and only the Look child is stretched to it. Scaling the box as well would stretch
    // that child a second time.
    engine::GameObject* box = engine::GameObject::Create(name, &parent);
    box->layer = layer;
    box->GetTransform().localPosition = center;
    engine::BoxColliderDesc collider;
    collider.size = size;
    box->AddComponent<engine::BoxCollider>(collider);
    box->AddComponent<engine::NavMeshSource>(glm::vec3(0.0f), size, area);
    engine::GameObject* look = engine::GameObject::Create("Look", box);
    look->GetTransform().localScale = size;
    engine::Material material;
    material.color = color;
    look->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, material);
    return box;
}

// Ground with some surface instead of one flat colour.
void SetGrain(engine::GameObject& box, float grain) {
    // AddBox puts the renderer on the Look child, not on the box, so the search has to go through
    // the children.
    std::vector<engine::MeshRenderer*> looks;
    box.GetComponentsInChildren<engine::MeshRenderer>(looks, true);
    for (engine::MeshRenderer* look : looks) look->material.grain = grain;
}

// An empty child that marks a point. The controllers keep the returned Transform, so the point
// follows the parent wherever the map or bridge is placed.
engine::Transform* AddAnchor(engine::GameObject& parent, const std::string& name, glm::vec3 localPosition) {
    engine::GameObject* anchor = engine::GameObject::Create(name, &parent);
    anchor->GetTransform().localPosition = localPosition;
    return &anchor->GetTransform();
}

// A fixed spread in 0..1 for the scenery: the same on every build and apart from the battle's own
// random draws, so the scenery never changes how a seeded battle plays.
float Spread(std::uint32_t& state) {
    // Each call moves the state on by one and then scrambles it, with unsigned products that wrap
    // the same way everywhere. The low 24 bits fit a float exactly, so the result covers both
    // ends: 0 and exactly 1 can come out.
    std::uint32_t value = state++ * 0x9e3779b9U;
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return static_cast<float>(value & 0xffffffU) / static_cast<float>(0xffffffU);
}

// Picks an item by one Spread draw. With 3 items, a draw of 0.5 gives 1.5 and so index 1; a draw
// of exactly 1 gives 3, which the min brings back to 2. The list must not be empty, since size() -
// 1 would wrap around and items[0] would not exist; both callers check that first.
template <class Item>
const Item& Pick(const std::vector<Item>& items, std::uint32_t& state) {
    std::size_t index = static_cast<std::size_t>(Spread(state) * static_cast<float>(items.size()));
    return items[std::min(index, items.size() - 1)];
}

// Gives the layer indices their names in the physics engine. These are plain indices, while the
// spawners and the camera rig take masks with one bit per layer.
void SetUpLayers() {
    engine::Physics::SetLayerName(BattleLayers::Ground, "Ground");
    engine::Physics::SetLayerName(BattleLayers::Obstacle, "Obstacle");
    engine::Physics::SetLayerName(BattleLayers::PlayerFighter, "PlayerFighter");
    engine::Physics::SetLayerName(BattleLayers::EnemyFighter, "EnemyFighter");
    engine::Physics::SetLayerName(BattleLayers::Projectile, "Projectile");
    engine::Physics::SetLayerName(BattleLayers::Effect, "Effect");
}

}  // namespace

// The one place that forms an effect's template name, such as "Effect/TankExplode" for the value
// 3. Registration and the EffectManager in Build both go through it, so the two sides agree. The
// kind must be below EffectKindCount, as the array is not range checked.
std::string BattleScene::EffectTemplateName(EffectKind kind) {
    return std::string("Effect/") + EffectNames[static_cast<int>(kind)];
}

// Adds what surrounds the map: a wider ground, sky and fog, rows of props along both sides, and
// patches on the map itself. The wider ground and the patches get a renderer but no collider or
// navigation source, so they neither block fighters nor catch ray casts. One Spread state runs
// through props and then patches, so an extra draw anywhere shifts the look of what is placed
// after it.
void BattleScene::BuildScenery(engine::GameObject& root, const MapLayout& layout,
                               const SceneryLayout& scenery) {
    engine::GameObject* holder = engine::GameObject::Create("Scenery", &root);
    // The wider ground's top sits a little under the map's, so the map's own ground shows over it.
    engine::GameObject* ground = engine::GameObject::Create("SceneryGround", holder);
    // The slab is 0.1 thick and centred at -0.08, so its top is at -0.03 against 0 for the map's
    // ground. It shares the map's centre at length / 2 and reaches out equally on each side: a
    // width of 20 with a reach of 30 makes 80.
    ground->GetTransform().localPosition = glm::vec3(0.0f, -0.08f, layout.length / 2);
    ground->GetTransform().localScale =
        glm::vec3(layout.width + 2 * scenery.reach, 0.1f, layout.length + 2 * scenery.reach);
    engine::Material groundLook;
    groundLook.color = scenery.groundColor;
    groundLook.grain = scenery.grain;
    ground->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, groundLook);

    auto* air = holder->AddComponent<engine::Atmosphere>();
    air->zenithColor = glm::vec3(scenery.zenithColor);
    air->horizonColor = glm::vec3(scenery.horizonColor);
    air->groundColor = glm::vec3(scenery.groundColor);
    air->fogStart = scenery.fogStart;
    air->fogEnd = scenery.fogEnd;

    // Each map of an environment gets its own spread, the same every time it is built.
    std::uint32_t state = 2166136261U;
    // An FNV-1a hash of the map ID serves as the starting state. The cast to unsigned char keeps
    // bytes above 127 from being sign-extended on platforms where char is signed, which would give
    // another spread there.
    for (char c : layout.mapID) state = (state ^ static_cast<unsigned char>(c)) * 16777619U;

    // Pick needs at least one prop. Odd rows start half a spacing later, so props stand staggered:
    // with a reach of 40, a spacing of 10 and a length of 100, row 0 runs from -20 to 120 and row
    // 1 from -15 to 115. The spacing must be above zero, or z would never reach its end.
    if (!scenery.props.empty())
        for (float side : {-1.0f, 1.0f})
            for (int row = 0; row < scenery.rows; row++)
                for (float z = -scenery.reach / 2 + (row % 2) * scenery.spacing / 2;
                     z <= layout.length + scenery.reach / 2; z += scenery.spacing) {
                    // From here on no statement draws from Spread more than once. Two draws among
                    // the arguments of one call could run in either order, and the scenery would
                    // then depend on the compiler.
                    const SceneryProp& prop = Pick(scenery.props, state);
                    // Distance beyond the map's edge. With a margin of 4 and a spacing of 10, row
                    // 0 lands between 4 and 9 and row 1 between 14 and 19, so rows keep apart and
                    // no prop's origin comes closer than the margin.
                    const float out =
                        scenery.margin + row * scenery.spacing + Spread(state) * scenery.spacing / 2;
                    // Shifts the prop by up to a quarter of the spacing either way, so neighbours
                    // in a row stay at least half a spacing apart.
                    const float along = z + (Spread(state) - 0.5f) * scenery.spacing / 2;
                    engine::GameObject* object = engine::GameObject::Create("Prop", holder);
                    engine::Transform& transform = object->GetTransform();
                    // The side only mirrors the offset. The draws go on from one side to the
                    // other, so the two sides are not mirror images.
                    transform.localPosition = glm::vec3(side * (layout.width / 2 + out), 0.0f, along);
                    transform.localRotation =
                        glm::quat(glm::radians(glm::vec3(0.0f, Spread(state) * 360, 0.0f)));
                    // One factor for all three axes, from 0.8 to 1.25, keeps the prop's
                    // proportions.
                    transform.localScale = glm::vec3(0.8f + Spread(state) * 0.45f);
                    AddParts(*object, prop.parts);
                }

    // Flat patches lying just on the map's ground: fighters walk over them like over grass.
    if (!scenery.patchColors.empty())
        for (int i = 0; i < scenery.patches; i++) {
            const glm::vec4& color = Pick(scenery.patchColors, state);
            // Patch centres stay 3 away from the map's edges, which is half of the largest value
            // across can take, 6. On a map 20 wide, x runs from -7 to 7.
            const float x = (Spread(state) - 0.5f) * (layout.width - 6);
            const float z = 3 + Spread(state) * (layout.length - 6);
            const float across = 2 + Spread(state) * 4;
            engine::GameObject* patch = engine::GameObject::Create("Patch", holder);
            engine::Transform& transform = patch->GetTransform();
            transform.localPosition = glm::vec3(x, 0.0f, z);
            // Half a turn covers all directions, because an oval looks the same after 180 degrees.
            transform.localRotation = glm::quat(glm::radians(glm::vec3(0.0f, Spread(state) * 180, 0.0f)));
            // The second horizontal axis is half to all of the first, which makes ovals. The patch
            // is centred at height 0, so its thin upper half is what shows over the ground.
            transform.localScale = glm::vec3(across, 0.01f, across * (0.5f + Spread(state) * 0.5f));
            engine::Material look;
            look.color = color;
            look.grain = scenery.grain;
            patch->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, look);
        }
}

// Fills an empty root with one map, which runs from z = 0 at the root to z = length and is centred
// on x. The bridge anchor marks the far end. The scenery may be null, in which case the map gets
// its ground, obstacles and spawners alone.
void BattleScene::BuildMap(engine::GameObject& root, const MapLayout& layout, const SceneryLayout* scenery) {
    auto* map = root.AddComponent<MapController>();
    map->mapID = layout.mapID;
    map->environmentType = layout.environmentType;
    map->bridgePosition = AddAnchor(root, "BridgePosition", glm::vec3(0.0f, 0.0f, layout.length));
    // The box is 1 high and centred at -0.5, which puts the walking surface at height 0.
    // Obstacles, spawners and patches count on that.
    engine::GameObject* ground = AddBox(
        root, "Ground", BattleLayers::Ground, glm::vec3(0.0f, -0.5f, layout.length / 2),
        glm::vec3(layout.width, 1.0f, layout.length), layout.groundColor, engine::NavMeshArea::Walkable);
    // Without scenery the ground takes the same grain as the bridge grounds.
    SetGrain(*ground, scenery ? scenery->grain : 0.6f);
    // Obstacle centres are given on the ground plane, so their y is the scene's z. Raising the box
    // by half its height stands it on the ground: a height of 3 puts the centre at 1.5.
    for (const ObstacleLayout& obstacle : layout.obstacles)
        AddBox(root, "Obstacle", BattleLayers::Obstacle,
               glm::vec3(obstacle.center.x, obstacle.size.y / 2, obstacle.center.y), obstacle.size,
               layout.obstacleColor, engine::NavMeshArea::NotWalkable);
    for (const SpawnerLayout& spawnerLayout : layout.spawners) {
        engine::GameObject* object = engine::GameObject::Create("EnemySpawner", &root);
        object->GetTransform().localPosition =
            glm::vec3(spawnerLayout.position.x, 0.0f, spawnerLayout.position.y);
        object->GetTransform().SetEulerAngles(glm::vec3(0.0f, spawnerLayout.yaw, 0.0f));
        auto* spawner = object->AddComponent<EnemySpawner>();
        spawner->spawnRadius = spawnerLayout.spawnRadius;
        // Despite the field names these are masks, not layer indices: layer 11 becomes 1 << 11, or
        // 2048.
        spawner->enemyFighterLayer = BattleLayers::EnemyFighterMask;
        spawner->playerFighterLayer = BattleLayers::PlayerFighterMask;
    }
    if (scenery) BuildScenery(root, layout, *scenery);
}

// Laid out like a map, from z = 0 to z = length with its surface at height 0, so the two meet
// without a step when placed at the same height. MapPosition marks the far end, as BridgePosition
// does on a map.
void BattleScene::BuildBridgeGround(engine::GameObject& root, const BridgeGroundLayout& layout) {
    auto* bridge = root.AddComponent<BridgeGroundController>();
    bridge->bridgeGroundID = layout.bridgeGroundID;
    bridge->mapPosition = AddAnchor(root, "MapPosition", glm::vec3(0.0f, 0.0f, layout.length));
    engine::GameObject* ground =
        AddBox(root, "Ground", BattleLayers::Ground, glm::vec3(0.0f, -0.5f, layout.length / 2),
               glm::vec3(layout.width, 1.0f, layout.length), layout.color, engine::NavMeshArea::Walkable);
    SetGrain(*ground, 0.6f);
}

// Sets up a single burst: the steady rate is 0, looping is off and the particles all come at time
// 0. It serves the pooled effect templates and the confetti that Build places in the scene.
void BattleScene::BuildEffect(engine::GameObject& root, const EffectLayout& layout) {
    root.layer = BattleLayers::Effect;
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.looping = false;
    // Activating the object does not start the effect; whoever uses it has to play it.
    particles->main.playOnAwake = false;
    particles->main.duration = layout.duration;
    particles->main.startLifetime = layout.startLifetime;
    particles->main.startSpeed = layout.startSpeed;
    particles->main.startSize = layout.startSize;
    particles->main.startColor = layout.color;
    particles->main.gravityModifier = layout.gravityModifier;
    // Particles already in the air stay where they are when the effect's object is moved.
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles->emission.rateOverTime = 0;
    particles->emission.SetBursts({engine::ParticleBurst{0.0f, layout.burstCount}});
    particles->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape.radius = layout.shapeRadius;
    particles->look = {layout.endSize, layout.endColor, layout.glow};
}

void BattleScene::RegisterWorldTemplates(PoolTemplates& pools) {
    auto world = LoadSettings<BattleWorldSettings>();
    auto scene = LoadSettings<BattleSceneSettings>();
    for (const MapLayout& layout : world->maps) {
        std::string name = MapTemplateName(layout.mapID);
        const SceneryLayout* scenery = world->Scenery(layout.environmentType);
        // The callback refers to a layout inside the settings, so it also captures the shared
        // pointer, though its body never uses it. Without that capture the settings could be freed
        // when this function returns, and building a map would read freed memory.
        engine::Templates::Register(
            name, [world, &layout, scenery](engine::GameObject& root) { BuildMap(root, layout, scenery); });
        // The pools get the very name registered just above, so each map entry added here has a
        // builder behind it.
        pools.AddMap(name, layout.mapID, layout.environmentType);
    }
    for (const BridgeGroundLayout& layout : world->bridgeGrounds) {
        std::string name = BridgeGroundTemplateName(layout.bridgeGroundID);
        engine::Templates::Register(
            name, [world, &layout](engine::GameObject& root) { BuildBridgeGround(root, layout); });
        pools.AddBridgeGround(name, layout.bridgeGroundID);
    }
    // Effects are registered but not added to the pools; the EffectManager finds them by the names
    // Build gives it.
    for (int kind = 0; kind < EffectKindCount; kind++) {
        const EffectLayout& layout = scene->effects[kind];
        engine::Templates::Register(
            EffectTemplateName(static_cast<EffectKind>(kind)),
            [scene, &layout](engine::GameObject& root) { BuildEffect(root, layout); });
    }
}

// The world, soldier and heavy templates each add to the same PoolTemplates, which then goes to
// Build.
PoolTemplates BattleScene::RegisterTemplates() {
    PoolTemplates pools;
    RegisterWorldTemplates(pools);
    FighterTemplates::RegisterGunSoldiers(pools);
    HeavyTemplates::Register(pools);
    return pools;
}

// Builds nothing itself. RegisterTemplates is an argument of Build, so it has finished before
// Build starts and the skill marker can be found by name.
void BattleScene::Register() {
    engine::SceneManager::RegisterScene(SceneName, [] { Build(RegisterTemplates()); });
}

// Creates the scene's objects and returns the IngameManager that runs them. Components are filled
// in after AddComponent returns, so code that runs inside that call sees only their default
// values.
IngameManager* BattleScene::Build(const PoolTemplates& pools) {
    SetUpLayers();
    auto settings = LoadSettings<BattleSceneSettings>();

    engine::GameObject* poolObject = engine::GameObject::Create("PoolManager");
    poolObject->AddComponent<PoolManager>()->templates = pools;

    engine::GameObject* effectObject = engine::GameObject::Create("EffectManager");
    auto* effects = effectObject->AddComponent<EffectManager>();
    // Names only: an effect's object is not created here.
    for (int kind = 0; kind < EffectKindCount; kind++)
        effects->effectTemplates[kind] = EffectTemplateName(static_cast<EffectKind>(kind));

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>();
    light->GetTransform().SetEulerAngles(settings->lightEuler);

    // An empty object; only its transform is passed on, to the IngameManager.
    engine::GameObject* navmesh = engine::GameObject::Create("NavMesh");

    // The camera hangs under the rig with a local offset and pitch, so moving the rig carries the
    // view along without changing its angle.
    engine::GameObject* rig = engine::GameObject::Create("CameraParent");
    auto* cameraParent = rig->AddComponent<CameraParentController>();
    cameraParent->groundLayer = BattleLayers::GroundMask;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", rig);
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform().localPosition = settings->cameraOffset;
    cameraObject->GetTransform().localRotation =
        glm::quat(glm::radians(glm::vec3(settings->cameraPitch, 0.0f, 0.0f)));
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = settings->cameraFieldOfView;
    cameraParent->cameraTrans = &cameraObject->GetTransform();

    // Confetti is built straight into the scene instead of through templates. BuildEffect has just
    // added the particle system, so the lookup after it finds one.
    engine::GameObject* confettiParent = engine::GameObject::Create("Confetti");
    std::vector<engine::ParticleSystem*> confetti;
    for (const EffectLayout& layout : settings->confetti) {
        engine::GameObject* piece = engine::GameObject::Create("ConfettiEffect", confettiParent);
        BuildEffect(*piece, layout);
        confetti.push_back(piece->GetComponent<engine::ParticleSystem>());
    }

    engine::GameObject* marker = engine::GameObject::Create("FighterSpawner");
    auto* fighterSpawner = marker->AddComponent<FighterSpawner>();
    fighterSpawner->groundLayer = BattleLayers::GroundMask;
    fighterSpawner->obstacleLayer = BattleLayers::ObstacleMask;
    fighterSpawner->enemyFighterLayer = BattleLayers::EnemyFighterMask;
    fighterSpawner->playerFighterLayer = BattleLayers::PlayerFighterMask;
    engine::GameObject* maskObject = engine::GameObject::Create("MaskSprite", marker);
    // Raised by 0.05 and turned 90 degrees about x, the sprite lies flat just over the ground
    // instead of sharing its plane, where the two would flicker.
    maskObject->GetTransform().localPosition = glm::vec3(0.0f, 0.05f, 0.0f);
    maskObject->GetTransform().localRotation = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
    fighterSpawner->maskSprite = maskObject->AddComponent<engine::SpriteRenderer>();
    // The marker starts hidden, and is switched off only once its fields and sprite are in place.
    marker->SetActive(false);

    // The skill marker is built with the skills; a battle without them (tests) takes no skill drops.
    SkillSpawner* skillSpawner = nullptr;
    if (engine::Templates::Has(HeavyTemplates::SkillSpawnerTemplateName))
        if (engine::GameObject* skillMarker = engine::Templates::Instantiate(
                HeavyTemplates::SkillSpawnerTemplateName, nullptr, engine::Templates::Activation::Inactive))
            skillSpawner = skillMarker->GetComponent<SkillSpawner>();

    // Comes last because it takes pointers to the objects above. Of these, skillSpawner may be
    // null.
    engine::GameObject* flowObject = engine::GameObject::Create("IngameManager");
    auto* flow = flowObject->AddComponent<IngameManager>();
    flow->testLevel = settings->testLevel;
    flow->reviveWaitTime = settings->reviveWaitTime;
    // Uses Load, not LoadOrDefault: when the asset is missing, the list keeps the value the
    // IngameManager gave it. The cooldown list works the same way.
    if (auto levels = engine::Resources::Load<LevelConfigurations>(LevelConfigurations::AssetName))
        flow->listLevelConfiguration = levels->ListLevelConfiguration();
    if (auto cooldowns = engine::Resources::Load<CooldownConfigurations>(CooldownConfigurations::AssetName))
        flow->listCooldownConfiguration = cooldowns->ListCooldownConfiguration();
    flow->navmeshTrans = &navmesh->GetTransform();
    flow->fighterSpawner = fighterSpawner;
    flow->skillSpawner = skillSpawner;
    flow->cameraParent = cameraParent;
    flow->groundLayer = BattleLayers::GroundMask;
    flow->confettiEffects = confetti;
    return flow;
}

}  // namespace Varnholt
