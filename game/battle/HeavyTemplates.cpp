/*
 * Builds the battle objects that are not gun soldiers: rockets, vehicles, melee soldiers, three
 * skills, the skill spawner and the cash label. Register loads the settings once, ties a builder
 * to each template name and hands most of those names to the pools. A builder gets a root object,
 * adds the controller and its components, then hangs the visible pieces below it as children and
 * stores pointers to them in the controller. Fighters use the kind's designed look where there is
 * one and coloured boxes or capsules otherwise. Several effects are left inactive at the end of
 * their builder.
 */
#include "battle/HeavyTemplates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/BattleLayers.h"
#include "battle/CashEffectController.h"
#include "battle/FighterTemplates.h"
#include "battle/HeavyTemplateSettings.h"
#include "battle/PoolManager.h"
#include "battle/TemplateParts.h"
#include "battle/fighters/FighterLooks.h"
#include "battle/fighters/MeleeAttackSoldierController.h"
#include "battle/fighters/vehicles/DroneVehicleController.h"
#include "battle/fighters/vehicles/NuclearVehicleController.h"
#include "battle/fighters/vehicles/RocketVehicleController.h"
#include "battle/fighters/vehicles/TankVehicleController.h"
#include "battle/skills/HealingSkillController.h"
#include "battle/skills/LightningBolt.h"
#include "battle/skills/LightningSkillController.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/skills/SlammingSkillController.h"
#include "battle/weapons/RocketBulletController.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "foundation/FighterKinds.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {

namespace {

// The kinds Register makes templates for. A kind added here also needs its own case in
// RocketTemplateName, or it would be registered under the soldier rocket's name.
constexpr RocketBulletType RocketKinds[] = {RocketBulletType::Soldier_Bullet,
                                            RocketBulletType::Rocket_Vehicle_Bullet,
                                            RocketBulletType::Nuclear_Vehicle_Bullet};

// Fire that cools to dark red as it fades.
constexpr engine::ParticleLookModule FireLife{2.2f, {1.0f, 0.45f, 0.2f, 0.0f}, true};
// Smoke and dust: blended, spreading, greying out.
constexpr engine::ParticleLookModule SmokeLife{3.0f, {0.55f, 0.55f, 0.55f, 0.0f}, false};

// The one flash used by all vehicle weapons. Count, size and colour come from the settings, while
// timing, speed and cone are fixed here, so tuning those changes tank, launcher, drone and nuclear
// muzzles together.
engine::ParticleSystem* AddMuzzleFlash(engine::GameObject& object, const HeavyTemplateSettings& settings) {
    EffectLook look;
    look.duration = 0.05f;
    look.lifetime = 0.1f;
    look.speed = 3.0f;
    look.size = settings.muzzleFlashSize;
    look.color = settings.muzzleFlashColor;
    look.burst = settings.muzzleFlashParticles;
    look.shape = engine::ParticleSystemShapeType::Cone;
    look.radius = 0.05f;
    return AddEffect(object, look);
}

// Gives a mask for searching, not the layer an object is put on; the builders set root.layer from
// the separate layer constants. Any type other than Player_Fighter counts as the enemy side, as in
// the builders.
unsigned SideMask(FighterType fighterType) {
    return fighterType == FighterType::Player_Fighter ? BattleLayers::PlayerFighterMask
                                                      : BattleLayers::EnemyFighterMask;
}

// Built-in strike timing for a soldier whose animator asset cannot be read.
void AddDefaultMeleeStates(engine::Animator& animator) {
    animator.AddState({MeleeAttackSoldierController::StandState, 1.0f, true});
    for (const char* attack : {"WTD_AttackA", "WTD_AttackB", "WTD_AttackC"})
        animator.AddState({attack, 0.8f, false});
    animator.AddState({MeleeAttackSoldierController::DieState, 1.0f, false});
}

// A vehicle's look split by what it sits on: the hull carries the hit flash and stays with the
// vehicle, the weapon parts aim and recoil with the turret or launcher, the rest stands on the
// vehicle. Empty when the kind has no look with both a hull and a weapon.
struct VehicleLook {
    // Doubles as the sign that the look is usable: SplitVehicleLook fills it only when a weapon
    // part was found too, so a set body means `weapon` is not empty.
    std::optional<PrimitivePart> body;
    // The weapon's main part is kept in front because AddLookWeapon returns the renderer of the
    // first entry.
    std::vector<PrimitivePart> weapon;  // the first one carries the flash
    std::vector<PrimitivePart> rest;
};

// Sorts copies of the kind's look parts by name into hull, weapon and rest. Positions stay in the
// vehicle's frame; AddLookWeapon later makes the weapon parts relative to their object. Of the
// colours only the cab's is changed here, since BuildVehicle tints the hull when it makes the
// normal material.
VehicleLook SplitVehicleLook(FighterID fighterID, const VehicleLayout& layout, const glm::vec4& sideColor,
                             float sideTint) {
    // Part names that decide the sorting: the hull, the main weapon part, and further parts that
    // must move with that weapon.
    struct Roles {
        const char* body;
        const char* weapon;
        std::vector<std::string_view> onWeapon;
    };
    // The tank's names are the starting value and stay in force for a kind not matched below. The
    // names must equal those in the look, or the vehicle falls back to boxes.
    Roles roles{"Hull", "Turret", {"Barrel"}};
    if (fighterID == FighterID::Rocket_Vehicle) roles = {"Chassis", "Launcher", {"RocketL", "RocketR"}};
    if (fighterID == FighterID::Drone_Vehicle) roles = {"Body", "Camera", {}};
    if (fighterID == FighterID::Nuclear_Vehicle) roles = {"Chassis", "Missile", {"Warhead"}};

    VehicleLook look;
    std::optional<std::vector<PrimitivePart>> parts = FighterLookSettings::PartsOf(fighterID);
    // One missing part gives up the whole look, so a designed hull is not combined with a box
    // weapon or the other way round.
    if (!parts || !FindPart(*parts, roles.body) || !FindPart(*parts, roles.weapon)) return look;
    // The drone's look hovers over its display stand; in battle its own object flies, so the look
    // comes down to where the template's body was.
    glm::vec3 shift(0.0f);
    // The same shift goes to all parts, which keeps their spacing. With bodyHeight 0.6 and a look
    // whose Body sits at 2.0, the shift is -1.4, and a Camera at 1.7 comes down to 0.3.
    if (fighterID == FighterID::Drone_Vehicle)
        shift.y = layout.bodyHeight - FindPart(*parts, roles.body)->position.y;
    // Each part is taken by value, so shifting and tinting it leaves the list alone.
    for (PrimitivePart part : *parts) {
        part.position += shift;
        if (part.name == roles.body) {
            // Only the first part with the hull's name is kept. A second one is dropped rather
            // than passed on to `rest`.
            if (!look.body) look.body = part;
        } else if (part.name == roles.weapon) {
            // Goes in at the front so the order in the look does not matter: a Barrel listed
            // before its Turret still ends up as Turret, Barrel.
            look.weapon.insert(look.weapon.begin(), part);
        } else if (std::find(roles.onWeapon.begin(), roles.onWeapon.end(), part.name) !=
                   roles.onWeapon.end()) {
            look.weapon.push_back(part);
        } else {
            // The cab is a side-coloured part outside the hull, and `rest` is drawn with the
            // colours stored here, so its tint has to be applied now.
            if (part.name == "Cab") part.color = SideTinted(part.color, sideColor, sideTint);
            look.rest.push_back(part);
        }
    }
    return look;
}

// The look's weapon parts on `weapon`, whose object stands at `origin` in the vehicle's frame; the
// first part's renderer, the one that flashes.
engine::MeshRenderer* AddLookWeapon(engine::GameObject& weapon, const std::vector<PrimitivePart>& parts,
                                    glm::vec3 origin) {
    engine::MeshRenderer* first = nullptr;
    for (PrimitivePart part : parts) {
        // Takes the object's own place out of the part's position, because the part becomes its
        // child. With a turret at (0, 1.4, 0.5), a part at (0, 1.5, 1.2) gets the local position
        // (0, 0.1, 0.7) and so appears where the look had it.
        part.position -= origin;
        engine::MeshRenderer* renderer = AddPart(weapon, part);
        // Stays null only for an empty list; BuildVehicle checks for that before it calls.
        if (!first) first = renderer;
    }
    return first;
}

}  // namespace

// Both Register and BuildRocket take the name from here, so the registered template and the object
// it builds carry the same one.
std::string HeavyTemplates::RocketTemplateName(RocketBulletType rocketBulletType) {
    switch (rocketBulletType) {
        case RocketBulletType::Rocket_Vehicle_Bullet:
            return "Rocket/Rocket_Vehicle_Bullet";
        case RocketBulletType::Nuclear_Vehicle_Bullet:
            return "Rocket/Nuclear_Vehicle_Bullet";
        // Covers Soldier_Bullet and also any kind without a case above.
        default:
            return "Rocket/Soldier_Bullet";
    }
}

// True for the two fighter families built here. Register selects by the opposite test, skipping
// gun soldiers, so a new family has to be considered in both places.
bool HeavyTemplates::IsHeavyFighter(FighterID fighterID) {
    return FighterKinds::Is(fighterID, FighterFamily::Vehicle) ||
           FighterKinds::Is(fighterID, FighterFamily::MeleeSoldier);
}

// One template per kind serves both sides, so nothing here depends on a side; the fighter mask is
// the general one for the same reason.
void HeavyTemplates::BuildRocket(engine::GameObject& root, RocketBulletType rocketBulletType,
                                 const HeavyTemplateSettings& settings) {
    const RocketLayout& layout = settings.Rocket(rocketBulletType);
    root.SetName(RocketTemplateName(rocketBulletType));
    root.layer = BattleLayers::Projectile;
    // No collider of its own: the rocket flies through everything and looks ahead for fighters.
    auto* rocket = root.AddComponent<RocketBulletController>();
    rocket->rocketBulletType = rocketBulletType;
    rocket->fighterLayer = BattleLayers::FighterMask;
    engine::RigidbodyDesc body;
    body.useGravity = false;
    rocket->rigidbody3D = root.AddComponent<engine::Rigidbody>(body);

    // The mesh is a child rather than part of the root, which gives the controller a transform for
    // the visible body apart from the one that flies.
    engine::MeshRenderer* mesh = AddMesh(root, "Mesh", engine::PrimitiveType::Cube, {0.0f, 0.0f, 0.0f},
                                         layout.size, {layout.color, engine::Material::Shading::Lit});
    rocket->meshTrans = &mesh->GetTransform();

    EffectLook trail;
    trail.looping = true;
    trail.duration = 1.0f;
    trail.lifetime = 0.4f;
    trail.speed = 0.5f;
    // Follows the rocket's width: 0.2 m wide gives particles of 0.3 m.
    trail.size = layout.size.x * 1.5f;
    trail.color = layout.trailColor;
    trail.rate = 30.0f;
    trail.radius = 0.05f;
    trail.life = SmokeLife;
    // Half the length behind the centre is the tail: a rocket 0.6 m long trails from z = -0.3.
    rocket->trailEffect = AddEffect(*AddChild("Trail", root, {0.0f, 0.0f, -layout.size.z * 0.5f}), trail);

    // The blast: element 0 is played, elements 1 to 6 are its parts (children, so they play with it),
    // sized by the radius at each explosion.
    EffectLook blast;
    blast.duration = 0.3f;
    blast.lifetime = 0.8f;
    blast.speed = 6.0f;
    blast.size = 1.0f;
    blast.color = layout.blastColor;
    blast.burst = 30;
    blast.radius = 1.0f;
    blast.life = FireLife;
    engine::GameObject* explosion = AddChild("Explosion", root, {0.0f, 0.0f, 0.0f});
    // Must be pushed before the loop below, since the position in this list is what tells the main
    // blast from its parts.
    rocket->explodeEffects.push_back(AddEffect(*explosion, blast));
    const char* parts[] = {"Fire", "Sparks", "Smoke", "Debris", "Flash", "Ring"};
    for (const char* part : parts) {
        // Each part starts as a copy of the main blast and then gets half its speed and half its
        // burst. Altogether one explosion emits 30 + 6 * 15 = 120 particles, so raising the
        // numbers here multiplies quickly.
        EffectLook look = blast;
        look.speed = 3.0f;
        look.burst = 15;
        // The names are wrapped in string_view to compare their text; comparing the bare pointers
        // would compare addresses.
        if (std::string_view(part) == "Smoke" || std::string_view(part) == "Debris") look.life = SmokeLife;
        rocket->explodeEffects.push_back(AddEffect(*AddChild(part, *explosion, {0.0f, 0.0f, 0.0f}), look));
    }
    // The six parts hang below this object, so it is the only one that has to be switched off.
    explosion->SetActive(false);
}

// Puts together one vehicle for one side. The controller comes first because the later steps fill
// its fields: collider, navigation obstacle, hull, aim pivot with weapon, health bar. The weapon
// is chosen by the controller's type and not by fighterID, so a kind that fell back to the tank's
// controller gets a matching turret.
void HeavyTemplates::BuildVehicle(engine::GameObject& root, FighterID fighterID,
                                  const std::string& fighterName, FighterType fighterType,
                                  const HeavyTemplateSettings& settings) {
    const VehicleLayout& layout = settings.Vehicle(fighterID);
    const bool player = fighterType == FighterType::Player_Fighter;
    root.SetName(fighterName);
    root.layer = player ? BattleLayers::PlayerFighter : BattleLayers::EnemyFighter;

    // The kind's controller; a tank's for a kind that is no vehicle.
    VehicleController* vehicle =
        AddKindController<VehicleController, FighterFamily::Vehicle, TankVehicleController>(root, fighterID);
    vehicle->fighterName = fighterName;
    vehicle->fighterType = fighterType;
    // The plain side colour is what the box body below is painted in. When the kind has a look,
    // this value is replaced by the tinted hull colour.
    vehicle->normalMaterial = {player ? settings.playerColor : settings.enemyColor,
                               engine::Material::Shading::Lit};
    vehicle->whiteMaterial = {settings.flashColor, engine::Material::Shading::Unlit};

    // The hit collider sits on the vehicle's own object: the mover for the ground vehicles.
    if (fighterID == FighterID::Drone_Vehicle) {
        // The drone gets no CharacterController, so this path leaves the vehicle's
        // characterController as the controller's own default.
        engine::SphereColliderDesc sphere;
        sphere.radius = layout.colliderRadius;
        root.AddComponent<engine::SphereCollider>(sphere);
    } else {
        engine::CharacterControllerDesc mover;
        // Raised by half the height so the capsule stands on the pivot: a height of 2.0 puts the
        // centre at 1.0 and the lower end at 0.
        mover.center = {0.0f, layout.colliderHeight * 0.5f, 0.0f};
        mover.radius = layout.colliderRadius;
        mover.height = layout.colliderHeight;
        mover.skinWidth = settings.skinWidth;
        vehicle->characterController = root.AddComponent<engine::CharacterController>(mover);
    }
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->center = {0.0f, layout.colliderHeight * 0.5f, 0.0f};
    // With the defaults the hole is 1.6 m against a collider of 1.4 m, which keeps walkers 0.2 m
    // clear of the hull.
    obstacle->radius = layout.obstacleRadius;
    obstacle->height = layout.colliderHeight;
    // Starts off because the hole is meant for a firing vehicle; left on, it would cut the mesh
    // under one that is driving.
    obstacle->SetEnabled(false);
    // A drone hovers far above the walkers: it must not cut a hole in the ground below it.
    if (fighterID == FighterID::Drone_Vehicle) obstacle->carving = false;
    vehicle->navMeshObstacle = obstacle;

    // The model: the kind's look, hull and weapon leaning to the side's colour; without one, boxes
    // in the side's colour.
    const glm::vec4 sideColor = player ? settings.playerColor : settings.enemyColor;
    const VehicleLook model = SplitVehicleLook(fighterID, layout, sideColor, settings.sideTint);
    if (model.body) {
        // The stored material and the one put on the hull below must be the same, so the hull's
        // normal state matches what is first shown. It replaces the look's own material for this
        // part.
        vehicle->normalMaterial = {SideTinted(model.body->color, sideColor, settings.sideTint),
                                   engine::Material::Shading::Lit};
        vehicle->bodyMeshRenderer = AddPart(root, *model.body);
        vehicle->bodyMeshRenderer->material = vehicle->normalMaterial;
        // These parts hang on the root and not on the aim pivot, so they stay with the vehicle
        // while the weapon turns.
        AddParts(root, model.rest);
    } else {
        vehicle->bodyMeshRenderer =
            AddMesh(root, "Body", engine::PrimitiveType::Cube, {0.0f, layout.bodyHeight, 0.0f},
                    layout.bodySize, vehicle->normalMaterial);
    }
    const glm::vec3 pivotAt(0.0f, layout.aimHeight, 0.0f);
    // Weapons and muzzles are placed below this pivot, so their positions are relative to
    // aimHeight and turning it swings them together.
    engine::GameObject* pivot = AddChild("AimPivot", root, pivotAt);
    vehicle->aimParent = &pivot->GetTransform();
    const engine::Material weaponLook{layout.weaponColor, engine::Material::Shading::Lit};
    // Half the weapon's length, 0.8 m for the default 1.6. It is taken from the layout even when
    // the look supplies the weapon, so a longer barrel in the look needs a longer weaponSize to
    // keep the flash at its tip.
    const glm::vec3 front(0.0f, 0.0f, layout.weaponSize.z * 0.5f);
    const bool lookWeapon = !model.weapon.empty();

    if (auto* tank = dynamic_cast<TankVehicleController*>(vehicle)) {
        // Uses the first launcher only; the list must not be empty. With the defaults the turret
        // stands at (0, 0, 0.5) from the pivot, which is (0, 1.4, 0.5) in the vehicle's frame.
        const glm::vec3 at = layout.weaponOffset + layout.launchers.front();
        engine::GameObject* turret = AddChild("Turret", *pivot, at);
        tank->turretTrans = &turret->GetTransform();
        tank->turretMeshRenderer = lookWeapon ? AddLookWeapon(*turret, model.weapon, pivotAt + at)
                                              : AddMesh(*turret, "Model", engine::PrimitiveType::Cube,
                                                        glm::vec3(0.0f), layout.weaponSize, weaponLook);
        // A child of the turret, so the flash follows its aim and recoil.
        tank->muzzleEffect = AddMuzzleFlash(*AddChild("Muzzle", *turret, front), settings);
    } else if (auto* launcher = dynamic_cast<RocketVehicleController*>(vehicle)) {
        // Unlike the tank's turret, the rack stands at weaponOffset alone; the launcher positions
        // are applied to the muzzles within it.
        engine::GameObject* rack = AddChild("Launcher", *pivot, layout.weaponOffset);
        launcher->launcherTrans = &rack->GetTransform();
        // Both entries are read directly, so the layout must hold at least two launchers, the left
        // one first.
        const glm::vec3& left = layout.launchers[0];
        const glm::vec3& right = layout.launchers[1];
        glm::vec3 rackSize = layout.weaponSize;
        // One box has to span both launchers: with them at x = -0.6 and 0.6 and a weapon 0.5 wide,
        // the rack is 1.7 wide. Set at the midpoint, it reaches from -0.85 to 0.85, half a weapon
        // beyond each launcher.
        rackSize.x += std::abs(right.x - left.x);
        launcher->launcherMeshRenderer =
            lookWeapon ? AddLookWeapon(*rack, model.weapon, pivotAt + layout.weaponOffset)
                       : AddMesh(*rack, "Model", engine::PrimitiveType::Cube, (left + right) * 0.5f, rackSize,
                                 weaponLook);
        launcher->leftMuzzleEffect = AddMuzzleFlash(*AddChild("LeftMuzzle", *rack, left + front), settings);
        launcher->rightMuzzleEffect =
            AddMuzzleFlash(*AddChild("RightMuzzle", *rack, right + front), settings);
    } else if (auto* drone = dynamic_cast<DroneVehicleController*>(vehicle)) {
        drone->fighterLayer = BattleLayers::FighterMask;
        // Only the first launcher counts for the drone, as for the tank.
        const glm::vec3 at = layout.weaponOffset + layout.launchers.front();
        engine::GameObject* weapon = AddChild("Weapon", *pivot, at);
        drone->weaponTrans = &weapon->GetTransform();
        drone->weaponMeshRenderer = lookWeapon ? AddLookWeapon(*weapon, model.weapon, pivotAt + at)
                                               : AddMesh(*weapon, "Model", engine::PrimitiveType::Cube,
                                                         glm::vec3(0.0f), layout.weaponSize, weaponLook);
        drone->muzzleEffect = AddMuzzleFlash(*AddChild("Muzzle", *weapon, front), settings);
        // Rotors hang on the root, so they keep their place on the body while the weapon aims. An
        // empty list gives a drone without blades.
        for (const glm::vec3& rotor : layout.rotors) {
            engine::GameObject* wing = AddChild("Rotor", root, rotor);
            AddMesh(*wing, "Blade", engine::PrimitiveType::Cube, glm::vec3(0.0f), {1.0f, 0.05f, 0.12f},
                    weaponLook);
            // Stores the empty parent, not the blade. The blade is centred on it, so turning the
            // parent spins the blade about its middle.
            drone->wingTrans.push_back(&wing->GetTransform());
        }
    } else if (auto* nuclear = dynamic_cast<NuclearVehicleController*>(vehicle)) {
        // Its own side's fighters ahead stop it, so it never drives over its own troops.
        nuclear->playerFighterLayer = SideMask(fighterType);
        for (const glm::vec3& offset : layout.launchers) {
            // Used in full for the tube, but the missile parts below are offset by y and z only.
            // With launchers at x = -0.5 and 0.5, a part at x = 0 in the look keeps local x = 0
            // and shows up once at each side; taking out x as well would draw both missiles in the
            // same place.
            const glm::vec3 at = layout.weaponOffset + offset;
            engine::GameObject* tube = AddChild("Launcher", *pivot, at);
            nuclear->launcherTrans.push_back(&tube->GetTransform());
            // Each launcher carries a whole missile of the look, side by side on the cradle.
            nuclear->launcherMeshRenderers.push_back(
                lookWeapon ? AddLookWeapon(*tube, model.weapon, pivotAt + glm::vec3(0.0f, at.y, at.z))
                           : AddMesh(*tube, "Model", engine::PrimitiveType::Cylinder, glm::vec3(0.0f),
                                     {layout.weaponSize.x, layout.weaponSize.z * 0.5f, layout.weaponSize.y},
                                     weaponLook));
            // Pushed once per launcher like the transforms and renderers, so the same index in the
            // three lists means the same launcher.
            nuclear->muzzleEffects.push_back(AddMuzzleFlash(*AddChild("Muzzle", *tube, front), settings));
        }
    }
    // On the root, not the aim pivot, so the bar does not swing with the weapon.
    vehicle->healthSlider = AddHealthBar(root, HealthBarOf(layout.healthBarHeight, settings), fighterType);
}

// Builds the one melee kind, so it takes no fighter ID. The body, hit point and health bar use the
// settings' sizes whether or not a look exists; only the visible model differs.
void HeavyTemplates::BuildMeleeSoldier(engine::GameObject& root, const std::string& fighterName,
                                       FighterType fighterType, const HeavyTemplateSettings& settings) {
    const bool player = fighterType == FighterType::Player_Fighter;
    root.SetName(fighterName);
    root.layer = player ? BattleLayers::PlayerFighter : BattleLayers::EnemyFighter;

    auto* soldier = root.AddComponent<MeleeAttackSoldierController>();
    soldier->fighterName = fighterName;
    soldier->fighterType = fighterType;
    soldier->attackRadius = settings.meleeAttackRadius;

    const float radius = settings.meleeBodyRadius;
    const float height = settings.meleeBodyHeight;
    // The walker body receives the controller's two component fields to fill. With the default
    // radius of 0.4 the last size is 0.5, slightly wider than the body.
    AddWalkerBody(root, {radius, height, settings.skinWidth, radius + 0.1f}, soldier->characterController,
                  soldier->navMeshObstacle);

    // Holds only the visible model, so the controller can move it apart from the root that carries
    // the collider and hit point.
    engine::GameObject* character = AddChild("Character", root, glm::vec3(0.0f));
    soldier->characterTrans = &character->GetTransform();
    const glm::vec4 sideColor = player ? settings.playerColor : settings.enemyColor;
    if (std::optional<std::vector<PrimitivePart>> parts =
            FighterLookSettings::PartsOf(FighterID::Melee_Soldier)) {
        // The kind's look, its body, arms and helmet leaning to the side's colour.
        for (const PrimitivePart& part : *parts) {
            engine::MeshRenderer* renderer = AddPart(*character, part);
            // The tint goes on the new renderer's material, after the part is added. Parts with
            // other names keep the look's own colour.
            if (part.name == "Body" || part.name == "ArmL" || part.name == "ArmR" || part.name == "Helmet")
                renderer->material.color = SideTinted(part.color, sideColor, settings.sideTint);
        }
    } else {
        const engine::Material look{sideColor, engine::Material::Shading::Lit};
        // The centre is lifted by half the height, 0.9 m for the default 1.8, so the capsule
        // stands on the pivot.
        AddMesh(*character, "Body", engine::PrimitiveType::Capsule, {0.0f, height * 0.5f, 0.0f},
                {radius * 2, height * 0.5f, radius * 2}, look);
        // Held just outside the body's right side, x = 0.55 by default, and reaching from z = 0 to
        // z = 1.
        AddMesh(*character, "Blade", engine::PrimitiveType::Cube, {radius + 0.15f, height * 0.55f, 0.5f},
                {0.08f, 0.08f, 1.0f}, {settings.bladeColor, engine::Material::Shading::Lit});
    }
    // Works together with attackRadius: centred 1.6 m ahead with a radius of 1.5 m, the default
    // strike covers from 0.1 to 3.1 m in front of the pivot. Change one with the other in mind.
    soldier->attackHitPoint = &AddChild("AttackHitPoint", root, settings.meleeHitPoint)->GetTransform();

    auto* animator = root.AddComponent<engine::Animator>();
    // A missing asset is not fatal: the soldier still gets stand, three attack and die states from
    // the built-in set.
    if (auto controller = engine::Resources::Load<engine::AnimatorController>(settings.meleeAnimator))
        animator->SetController(*controller);
    else
        AddDefaultMeleeStates(*animator);
    soldier->characterAnimator = animator;

    auto* audio = root.AddComponent<engine::AudioSource>();
    // Keeps the source silent when the soldier appears; sounds wait for the controller.
    audio->playOnAwake = false;
    soldier->audioSource = audio;
    soldier->attackSound = engine::AudioClip::Load(settings.meleeAttackSound);
    soldier->hitSound = engine::AudioClip::Load(settings.meleeHitSound);

    // Half a metre over the head, 2.3 m for the default height, since a soldier has no bar height
    // setting of its own.
    soldier->healthSlider = AddHealthBar(root, HealthBarOf(height + 0.5f, settings), fighterType);
}

// The zone works on player fighters only, which the mask decides; the rest is the looping effect
// that shows it.
void HeavyTemplates::BuildHealingSkill(engine::GameObject& root, const HeavyTemplateSettings& settings) {
    root.SetName(HealingTemplateName);
    root.layer = BattleLayers::Effect;
    auto* skill = root.AddComponent<HealingSkillController>();
    skill->playerFighterLayer = BattleLayers::PlayerFighterMask;
    EffectLook zone;
    zone.looping = true;
    zone.duration = 1.0f;
    zone.lifetime = 1.2f;
    zone.speed = 1.5f;
    zone.size = 0.4f;
    zone.color = settings.healingZoneColor;
    zone.rate = 40.0f;
    // Takes the controller's own constant so that the visible zone follows when the radius is
    // changed there.
    zone.radius = HealingSkillController::ZoneRadius;
    engine::GameObject* effect = AddChild("HealingZone", root, glm::vec3(0.0f));
    skill->healingZoneEffect = AddEffect(*effect, zone);
    effect->SetActive(false);
}

// Makes lightningBolts pairs of a falling bolt and its impact, so a cast needs no new objects. The
// two looks are set up once and shared by the pairs.
void HeavyTemplates::BuildLightningSkill(engine::GameObject& root, const HeavyTemplateSettings& settings) {
    root.SetName(LightningTemplateName);
    root.layer = BattleLayers::Effect;
    auto* skill = root.AddComponent<LightningSkillController>();
    skill->enemyFighterLayer = BattleLayers::EnemyFighterMask;
    EffectLook bolt;
    bolt.looping = true;
    bolt.duration = 1.0f;
    bolt.lifetime = 0.15f;
    // The particles do not move by themselves. Short life and high rate, 0.15 s at 60 per second,
    // leave about nine alive at a time.
    bolt.speed = 0.0f;
    bolt.size = 0.6f;
    bolt.color = settings.lightningColor;
    bolt.rate = 60.0f;
    bolt.radius = 0.2f;
    EffectLook impact;
    impact.lifetime = 0.6f;
    impact.speed = 6.0f;
    impact.size = 0.5f;
    impact.color = settings.lightningColor;
    impact.burst = 30;
    impact.radius = 0.5f;
    // Each round pushes one entry to both lists, so entry i of the trails belongs to entry i of
    // the slams.
    for (int i = 0; i < settings.lightningBolts; i++) {
        engine::GameObject* trail = AddChild("Bolt", root, glm::vec3(0.0f));
        skill->lightningTrailEffects.push_back(AddEffect(*trail, bolt));
        auto* look = trail->AddComponent<LightningBolt>();
        // Moves the colour 35 % of the way to white and makes it opaque. The default red of 0.6
        // becomes 0.6 * 0.65 + 0.35 = 0.74.
        look->color = glm::vec4(glm::mix(glm::vec3(settings.lightningColor), glm::vec3(1.0f), 0.35f), 1.0f);
        // Tied to the controller's start height plus 6, so the drawn bolt reaches above the point
        // where the fall begins.
        look->skyHeight = LightningSkillController::StartHeight + 6.0f;
        trail->SetActive(false);
        engine::GameObject* slam = AddChild("Impact", root, glm::vec3(0.0f));
        skill->lightningSlamEffects.push_back(AddEffect(*slam, impact));
        slam->SetActive(false);
    }
}

// Prepares a looping fireball and a single burst for the landing. They are separate children so
// that one can be switched on without the other.
void HeavyTemplates::BuildSlammingSkill(engine::GameObject& root, const HeavyTemplateSettings& settings) {
    root.SetName(SlammingTemplateName);
    root.layer = BattleLayers::Effect;
    auto* skill = root.AddComponent<SlammingSkillController>();
    skill->enemyFighterLayer = BattleLayers::EnemyFighterMask;
    EffectLook fireball;
    fireball.looping = true;
    fireball.duration = 1.0f;
    fireball.lifetime = 0.3f;
    fireball.speed = 0.5f;
    fireball.size = settings.fireballSize;
    fireball.color = settings.fireballColor;
    fireball.rate = 50.0f;
    // Grows with the fireball: a size of 1.5 m gives an emitting radius of 0.45 m.
    fireball.radius = settings.fireballSize * 0.3f;
    engine::GameObject* ball = AddChild("Fireball", root, glm::vec3(0.0f));
    skill->fireballEffect = AddEffect(*ball, fireball);
    ball->SetActive(false);
    EffectLook slam;
    slam.lifetime = 1.0f;
    slam.speed = 8.0f;
    slam.size = 1.0f;
    slam.color = settings.slamColor;
    slam.burst = 60;
    slam.radius = 2.0f;
    slam.life = {2.5f, {0.8f, 0.75f, 0.7f, 0.0f}, false};  // a ring of dust
    engine::GameObject* impact = AddChild("GroundSlam", root, glm::vec3(0.0f));
    skill->groundSlamEffect = AddEffect(*impact, slam);
    impact->SetActive(false);
}

void HeavyTemplates::BuildSkillSpawner(engine::GameObject& root) {
    root.SetName(SkillSpawnerTemplateName);
    auto* spawner = root.AddComponent<SkillSpawner>();
    // A disc flat on the ground, a little above it so it is not hidden in the ground's face.
    engine::GameObject* marker = AddChild("Marker", root, {0.0f, 0.05f, 0.0f});
    // A quarter turn about x lays the upright sprite flat on the ground.
    marker->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    spawner->spawnerRenderer = marker->AddComponent<engine::SpriteRenderer>();
    // Hidden until it is needed, and no sprite is chosen here.
    marker->SetActive(false);
}

// Builds the label as canvas content, with its parts on the root itself and no children.
void HeavyTemplates::BuildCashEffect(engine::GameObject& root, const HeavyTemplateSettings& settings) {
    root.SetName(CashEffectTemplateName);
    auto* cash = root.AddComponent<CashEffectController>();
    cash->rectTransform = root.AddComponent<engine::RectTransform>();
    cash->rectTransform->sizeDelta = settings.cashSize;
    cash->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The label is only for show. Together with raycastTarget below, this lets taps pass through
    // to what lies under it.
    cash->canvasGroup->blocksRaycasts = false;
    cash->canvasGroup->interactable = false;
    cash->cashText = root.AddComponent<engine::Text>();
    cash->cashText->fontSize = settings.cashFontSize;
    cash->cashText->color = settings.cashColor;
    cash->cashText->alignment = engine::TextAnchor::MiddleCenter;
    // An amount wider than the box, 160 units by default, runs past its edge instead of breaking
    // into a second line.
    cash->cashText->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    cash->cashText->raycastTarget = false;
}

// Registers the builders and fills the pools with matching names. The settings are held by a
// shared pointer that the builders copy, so they outlive this call for as long as a builder is
// kept.
void HeavyTemplates::Register(PoolTemplates& pools) {
    std::shared_ptr<const HeavyTemplateSettings> settings = HeavyTemplateSettings::Load();

    for (RocketBulletType type : RocketKinds) {
        std::string name = RocketTemplateName(type);
        engine::Templates::Register(name,
                                    [=](engine::GameObject& root) { BuildRocket(root, type, *settings); });
        pools.AddRocket(name, type);
    }

    for (const FighterKind& row : FighterKindTable) {
        // Gun soldiers are left out here. Of the remaining families, melee soldiers get their own
        // builder and anything else is built as a vehicle.
        if (row.family == FighterFamily::GunSoldier) continue;
        const FighterID kind = row.id;
        ForEachFighterAsset(kind, [&](const std::string& fighterName, FighterType side) {
            std::string templateName = FighterTemplates::TemplateName(fighterName);
            // Captures by value on purpose: the names and the side belong to the current call of
            // the outer lambda, and references to them would dangle once the builder runs later.
            engine::Templates::Register(templateName, [=](engine::GameObject& root) {
                if (row.family == FighterFamily::MeleeSoldier)
                    BuildMeleeSoldier(root, fighterName, side, *settings);
                else
                    BuildVehicle(root, kind, fighterName, side, *settings);
            });
            // The pool is chosen by kind, and the entry carries the side, so both sides' variants
            // of a kind go to the same pool.
            pools.AddFighter(FighterPoolOf(kind), templateName, fighterName, side);
        });
    }

    engine::Templates::Register(HealingTemplateName,
                                [settings](engine::GameObject& root) { BuildHealingSkill(root, *settings); });
    engine::Templates::Register(LightningTemplateName, [settings](engine::GameObject& root) {
        BuildLightningSkill(root, *settings);
    });
    engine::Templates::Register(
        SlammingTemplateName, [settings](engine::GameObject& root) { BuildSlammingSkill(root, *settings); });
    engine::Templates::Register(SkillSpawnerTemplateName,
                                [](engine::GameObject& root) { BuildSkillSpawner(root); });
    engine::Templates::Register(CashEffectTemplateName,
                                [settings](engine::GameObject& root) { BuildCashEffect(root, *settings); });
    // These must be the very names registered above, as they are all the pools receive for the
    // skills and the cash label.
    pools.healingTemplate = HealingTemplateName;
    pools.lightningTemplate = LightningTemplateName;
    pools.slammingTemplate = SlammingTemplateName;
    pools.cashEffectTemplate = CashEffectTemplateName;
}

}  // namespace Varnholt
