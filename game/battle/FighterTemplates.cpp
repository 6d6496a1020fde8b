/*
 * Builds the game objects of gun soldiers and bullets in code, out of primitives. Registration
 * loads the settings once, gives engine::Templates a builder for the bullet and one per soldier
 * asset, and lists the same names in the pools. A soldier builder fills the bare root it is given
 * in a fixed order: name, layer and controller, then body, model, gun and health bar. The
 * controller has to come first because the later steps store the parts they make in its fields.
 * The look and the settings meet at the gun, whose model comes from the look while its place and
 * muzzles come from the settings.
 */
#include "battle/FighterTemplates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "battle/BattleLayers.h"
#include "battle/GunSoldierTemplateSettings.h"
#include "battle/PoolManager.h"
#include "battle/TemplateParts.h"
#include "battle/fighters/FighterLooks.h"
#include "battle/fighters/soldiers/FlamethrowerSoldierController.h"
#include "battle/fighters/soldiers/GatlinggunSoldierController.h"
#include "battle/fighters/soldiers/HandgunSoldierController.h"
#include "battle/fighters/soldiers/MachinegunSoldierController.h"
#include "battle/fighters/soldiers/RifleSoldierController.h"
#include "battle/fighters/soldiers/RocketSoldierController.h"
#include "battle/fighters/soldiers/ShotgunSoldierController.h"
#include "battle/weapons/BulletController.h"
#include "battle/weapons/FlamethrowerController.h"
#include "battle/weapons/GatlinggunController.h"
#include "battle/weapons/HandgunController.h"
#include "battle/weapons/MachinegunController.h"
#include "battle/weapons/RifleController.h"
#include "battle/weapons/RocketController.h"
#include "battle/weapons/ShotgunController.h"
#include "engine/Canvas.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "foundation/FighterKinds.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {

namespace {

// Emits by burst, where AddFlame emits by rate, so one play gives one puff of muzzleFlashParticles
// particles inside a narrow cone.
engine::ParticleSystem* AddMuzzleFlash(engine::GameObject& object,
                                       const GunSoldierTemplateSettings& settings) {
    EffectLook look;
    look.duration = settings.muzzleFlashSeconds;
    look.lifetime = settings.muzzleFlashLifetime;
    look.speed = 2.0f;
    look.size = settings.muzzleFlashSize;
    look.color = settings.muzzleFlashColor;
    // The setting may be 0, which asks for a burst of nothing. The particle limit still stays at 1
    // then; with the default of 4, limit and burst are both 4.
    look.maxParticles = std::max(1, settings.muzzleFlashParticles);
    look.burst = settings.muzzleFlashParticles;
    look.shape = engine::ParticleSystemShapeType::Cone;
    look.radius = 0.05f;
    look.life = {1.8f, {1.0f, 0.6f, 0.25f, 0.0f}, true};
    return AddEffect(object, look);
}

// Loops and emits at a steady rate with no burst, so the flame burns until it is stopped. The
// cone's angle is a setting here because it shapes how wide the fire spreads.
engine::ParticleSystem* AddFlame(engine::GameObject& object, const GunSoldierTemplateSettings& settings) {
    EffectLook look;
    look.duration = 1.0f;
    look.looping = true;
    look.lifetime = settings.flameLifetime;
    // A first value only: the start speed is set again at run time from the soldier's reach.
    look.speed = 5.0f;
    look.size = settings.flameSize;
    look.color = settings.flameColor;
    look.rate = settings.flameRate;
    look.shape = engine::ParticleSystemShapeType::Cone;
    look.angle = settings.flameAngle;
    look.radius = 0.05f;
    look.life = {2.4f, {1.0f, 0.35f, 0.12f, 0.0f}, true};  // cools to red smoke's edge as it fades
    return AddEffect(object, look);
}

// Look parts that are the soldier's weapon: shown on the gun object, which aims, not on the body.
bool IsWeaponPart(const PrimitivePart& part) {
    // The names are compared exactly, so a weapon part under another name would stay on the body
    // and not aim with the gun.
    return part.name == "Gun" || part.name == "Nozzle" || part.name == "Launcher";
}

// The kind's look under `character`: body and arms carry the hit flash in the side-tinted body
// colour, the helmet leans to the side's colour too (it is what the battle camera sees most).
// Returns the look's weapon part, if any, for the gun.
const PrimitivePart* AddSoldierLook(GunSoldierController& soldier, engine::GameObject& character,
                                    const std::vector<PrimitivePart>& parts, const glm::vec4& sideColor,
                                    float sideTint) {
    const PrimitivePart* weapon = nullptr;
    // Reads the body's colour without a null check, so the caller must have made sure that the
    // look has a "Body" part. This has to come before the loop, which copies the material onto
    // body and arms, and it replaces the plain side colour set by BuildGunSoldier.
    soldier.normalMaterial = {SideTinted(FindPart(parts, "Body")->color, sideColor, sideTint),
                              engine::Material::Shading::Lit};
    for (const PrimitivePart& part : parts) {
        if (IsWeaponPart(part)) {
            // Keeps the first weapon part; further ones are dropped and appear neither on the body
            // nor on the gun. The pointer leads into `parts`, so it is valid only as long as the
            // caller's list.
            if (!weapon) weapon = &part;
            continue;
        }
        engine::MeshRenderer* renderer = AddPart(character, part);
        // Points at the controller field that belongs to this part, or stays null for a part that
        // has none, so one test below serves body and both arms.
        engine::MeshRenderer** flash = nullptr;
        if (part.name == "Body")
            flash = &soldier.bodyMeshRenderer;
        else if (part.name == "ArmL")
            flash = &soldier.leftHandMeshRenderer;
        else if (part.name == "ArmR")
            flash = &soldier.rightHandMeshRenderer;
        // The first part of a name takes the field. A second "ArmL" finds it filled and keeps the
        // material AddPart gave it, outside the hit flash.
        if (flash && !*flash) {
            *flash = renderer;
            renderer->material = soldier.normalMaterial;
        } else if (part.name == "Helmet") {
            // Changes the colour alone and leaves the rest of the part's material. The helmet is
            // not stored in the controller.
            renderer->material.color = SideTinted(part.color, sideColor, sideTint);
        }
    }
    return weapon;
}

GunController* AddFlamethrower(engine::GameObject& gun, const std::vector<engine::GameObject*>& muzzles,
                               const GunSoldierTemplateSettings& settings) {
    auto* flamethrower = gun.AddComponent<FlamethrowerController>();
    flamethrower->enemyFighterLayer = BattleLayers::EnemyFighterMask;
    // Both masks are set whatever the soldier's side, since this function is not told the side.
    flamethrower->playerFighterLayer = BattleLayers::PlayerFighterMask;
    // The other flames hang under the main one, so they start and stop with it.
    for (std::size_t i = 0; i < muzzles.size(); i++) {
        // The first muzzle cannot be its own parent, so the move starts at index 1. With three
        // muzzles, 1 and 2 become children of 0, and all three flames enter muzzleEffects in list
        // order.
        if (i > 0) muzzles[i]->GetTransform().SetParent(&muzzles[0]->GetTransform());
        flamethrower->muzzleEffects.push_back(AddFlame(*muzzles[i], settings));
    }
    return flamethrower;
}

GunController* AddGatlinggun(engine::GameObject& gun, const std::vector<engine::GameObject*>& muzzles,
                             const GunSoldierTemplateSettings& settings) {
    auto* gatling = gun.AddComponent<GatlinggunController>();
    // The gun object itself is the rotator, so its model and muzzles, being its children, turn
    // with it.
    gatling->rotatorTrans = &gun.GetTransform();
    // One flash per muzzle in list order, so an index into muzzleEffects matches the same index in
    // the settings' muzzle list.
    for (engine::GameObject* muzzle : muzzles)
        gatling->muzzleEffects.push_back(AddMuzzleFlash(*muzzle, settings));
    return gatling;
}

// Shooter must derive from FireRateGunController, or the pointer conversion below does not
// compile. One body thus serves the handgun and its relatives.
template <class Shooter>
GunController* AddFireRateGun(engine::GameObject& gun, const std::vector<engine::GameObject*>& muzzles,
                              const GunSoldierTemplateSettings& settings) {
    FireRateGunController* shooter = gun.AddComponent<Shooter>();
    shooter->gunTrans = &gun.GetTransform();
    // The rest of the list (a designer may give more) only decorates: these guns fire from one muzzle.
    for (engine::GameObject* muzzle : muzzles) {
        // Every muzzle gets a flash object, but the controller learns of the first alone: with
        // muzzles A and B, A's flash is stored in muzzleEffect.
        engine::ParticleSystem* flash = AddMuzzleFlash(*muzzle, settings);
        if (!shooter->muzzleEffect) shooter->muzzleEffect = flash;
    }
    return shooter;
}

// The kind's gun from the kind table (a handgun for a kind without one), on the gun object, wired
// to its model and muzzles.
GunController* AddGun(engine::GameObject& gun, FighterID fighterID, const GunTemplateSettings& gunSettings,
                      const GunSoldierTemplateSettings& settings) {
    // The muzzles are made before the gun's component because all three helpers wire them up. They
    // are children of the gun, so their offsets count from its centre.
    std::vector<engine::GameObject*> muzzles;
    for (const glm::vec3& offset : gunSettings.muzzles) muzzles.push_back(AddChild("Muzzle", gun, offset));

    // Stays null when the kind has no classes to visit or its weapon fits none of the branches;
    // the return then adds a handgun.
    GunController* added = nullptr;
    FighterKinds::VisitClasses(fighterID, [&](auto classes) {
        using Weapon = typename decltype(classes)::Weapon;
        // The branches must be `if constexpr`: the lambda is compiled for each weapon class, and
        // AddFireRateGun would not compile for one outside its base class. The two exact types are
        // tested before the base class, so they keep their own wiring even if they derive from it.
        if constexpr (std::is_same_v<Weapon, FlamethrowerController>)
            added = AddFlamethrower(gun, muzzles, settings);
        else if constexpr (std::is_same_v<Weapon, GatlinggunController>)
            added = AddGatlinggun(gun, muzzles, settings);
        else if constexpr (std::is_base_of_v<FireRateGunController, Weapon>)
            added = AddFireRateGun<Weapon>(gun, muzzles, settings);
    });
    return added ? added : AddFireRateGun<HandgunController>(gun, muzzles, settings);
}

}  // namespace

bool FighterTemplates::IsGunSoldier(FighterID fighterID) {
    return FighterKinds::Is(fighterID, FighterFamily::GunSoldier);
}

// Adds components and children without looking for earlier ones, so it expects a fresh root.
void FighterTemplates::BuildGunSoldier(engine::GameObject& root, FighterID fighterID,
                                       const std::string& fighterName, FighterType fighterType,
                                       const GunSoldierTemplateSettings& settings) {
    // Any type other than Player_Fighter is built as an enemy, in layer and in colour.
    const bool player = fighterType == FighterType::Player_Fighter;
    root.SetName(fighterName);
    root.layer = player ? BattleLayers::PlayerFighter : BattleLayers::EnemyFighter;

    // The kind's controller; a handgun soldier's for a kind that is no gun soldier.
    GunSoldierController* soldier =
        AddKindController<GunSoldierController, FighterFamily::GunSoldier, HandgunSoldierController>(
            root, fighterID);
    soldier->fighterName = fighterName;
    soldier->fighterType = fighterType;
    // The plain side colour, used as it is by the capsule body; AddSoldierLook overwrites it when
    // the kind has a look.
    soldier->normalMaterial = {player ? settings.playerColor : settings.enemyColor,
                               engine::Material::Shading::Lit};
    // Unlit, so the flash shows its full colour even on a shaded side.
    soldier->whiteMaterial = {settings.flashColor, engine::Material::Shading::Unlit};

    const float radius = settings.bodyRadius;
    const float height = settings.bodyHeight;
    AddWalkerBody(root, {radius, height, settings.skinWidth, settings.obstacleRadius},
                  soldier->characterController, soldier->navMeshObstacle);

    // The model: the kind's look, squashed together while walking; without one, a capsule body and
    // two hands in the side's colour.
    engine::GameObject* character = AddChild("Character", root, {0.0f, 0.0f, 0.0f});
    soldier->characterTrans = &character->GetTransform();
    const glm::vec4 sideColor = player ? settings.playerColor : settings.enemyColor;
    // Must live until the gun's model is built, because weaponLook points into this list.
    std::optional<std::vector<PrimitivePart>> lookParts = FighterLookSettings::PartsOf(fighterID);
    const PrimitivePart* weaponLook = nullptr;
    // A look without a "Body" part counts as no look at all, since the tint and the hit flash both
    // start from that part.
    if (lookParts && FindPart(*lookParts, "Body")) {
        weaponLook = AddSoldierLook(*soldier, *character, *lookParts, sideColor, settings.sideTint);
    } else {
        const engine::Material& look = soldier->normalMaterial;
        // The scale is half the height because the capsule primitive is two units tall. At the
        // default 1.8 m it is scaled by 0.9 and centred at 0.9, so it stands from 0 to 1.8 on the
        // pivot.
        soldier->bodyMeshRenderer =
            AddMesh(*character, "Body", engine::PrimitiveType::Capsule, {0.0f, height * 0.5f, 0.0f},
                    {radius * 2, height * 0.5f, radius * 2}, look);
        const float handHeight = settings.pivotHeight * 0.9f;
        const glm::vec3 hand(settings.handSize);
        // Each hand sits just outside the body: with radius 0.4 and hand size 0.25 its centre is
        // at 0.4 + 0.125 = 0.525, so its inner edge touches the capsule's side. Its height is 1.1
        // * 0.9 = 0.99.
        soldier->leftHandMeshRenderer =
            AddMesh(*character, "LeftHand", engine::PrimitiveType::Sphere,
                    {-(radius + settings.handSize * 0.5f), handHeight, 0.2f}, hand, look);
        soldier->rightHandMeshRenderer =
            AddMesh(*character, "RightHand", engine::PrimitiveType::Sphere,
                    {radius + settings.handSize * 0.5f, handHeight, 0.2f}, hand, look);
    }

    // The gun, on the aim pivot for the kinds that aim it apart from the body.
    const GunTemplateSettings& gunSettings = settings.Gun(fighterID);
    engine::GameObject* gunParent = &root;
    glm::vec3 gunPosition = gunSettings.gunOffset;
    if (soldier->Aim() != AimStyle::Body) {
        engine::GameObject* pivot = AddChild("AimPivot", root, {0.0f, settings.pivotHeight, 0.0f});
        soldier->aimParentTrans = &pivot->GetTransform();
        gunParent = pivot;
        // gunOffset counts from the soldier's origin, but the parent is now the pivot, so the
        // pivot's height comes off. An offset of 1.3 with a pivot at 1.1 gives 0.2, and the gun
        // ends up where it would be without a pivot.
        gunPosition.y -= settings.pivotHeight;
    }
    engine::GameObject* gun = AddChild("Gun", *gunParent, gunPosition);
    if (weaponLook) {
        // The look's weapon, centred on the gun so it aims with it and the muzzles sit at its end.
        PrimitivePart model = *weaponLook;
        model.name = "Model";
        model.position = glm::vec3(0.0f);
        AddPart(*gun, model);
    } else {
        // The default box is 0.5 long and so reaches 0.25 forward, which puts the default muzzle
        // at 0.3 just clear of its front.
        AddMesh(*gun, "Model", engine::PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, gunSettings.gunSize,
                {gunSettings.gunColor, engine::Material::Shading::Lit});
    }
    soldier->gunController = AddGun(*gun, fighterID, gunSettings, settings);

    // The bar goes on the root and not on the character, whose squashing while walking would
    // distort it.
    soldier->healthSlider = AddHealthBar(root, HealthBarOf(settings.healthBarHeight, settings), fighterType);
}

// One bullet template serves both sides: no side is set here, and the controller gets the masks of
// both.
void FighterTemplates::BuildBullet(engine::GameObject& root, const GunSoldierTemplateSettings& settings) {
    root.SetName(BulletTemplateName);
    root.layer = BattleLayers::Projectile;
    // No collider: one that the confirming cast could see would confirm every hit.
    auto* bullet = root.AddComponent<BulletController>();
    bullet->groundLayer = BattleLayers::GroundMask;
    bullet->obstacleLayer = BattleLayers::ObstacleMask;
    bullet->enemyFighterLayer = BattleLayers::EnemyFighterMask;
    bullet->playerFighterLayer = BattleLayers::PlayerFighterMask;
    AddMesh(root, "Model", engine::PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, glm::vec3(settings.bulletSize),
            {settings.bulletColor, engine::Material::Shading::Unlit});
}

// Each builder holds its own share of the settings, so they outlive this call and are freed once
// the last builder is gone.
void FighterTemplates::RegisterGunSoldiers(PoolTemplates& pools) {
    std::shared_ptr<const GunSoldierTemplateSettings> settings = GunSoldierTemplateSettings::Load();
    engine::Templates::Register(BulletTemplateName,
                                [settings](engine::GameObject& root) { BuildBullet(root, *settings); });
    pools.bulletTemplate = BulletTemplateName;

    for (const FighterKind& row : FighterKindTable) {
        if (row.family != FighterFamily::GunSoldier) continue;
        const FighterID kind = row.id;
        ForEachFighterAsset(kind, [&](const std::string& fighterName, FighterType side) {
            std::string templateName = TemplateName(fighterName);
            // Captures by copy because the builder runs later, when the loop's row and the name
            // passed in are out of reach.
            engine::Templates::Register(templateName, [=](engine::GameObject& root) {
                BuildGunSoldier(root, kind, fighterName, side, *settings);
            });
            // The pool gets both names, the template's for making instances and the plain one for
            // the fighter: "Fighter/Player_Handgun_Soldier_0" and "Player_Handgun_Soldier_0".
            pools.AddFighter(FighterPool::Soldier, templateName, fighterName, side);
        });
    }
}

}  // namespace Varnholt
