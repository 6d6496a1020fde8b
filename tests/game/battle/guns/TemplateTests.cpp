/*
 * Checks how gun soldier settings are read, how templates are registered from the soldier assets,
 * and what the builders put on a soldier and a bullet. Settings come either from JSON written in
 * the test or from the shipped asset through Load, and a log capture shows what the reader
 * complained about. The building tests hand the shipped settings to BuildGunSoldier and then
 * inspect the finished object without running a frame. Their expected numbers of muzzles therefore
 * depend on the shipped settings as well as on the builder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "GunTestSupport.h"
#include "battle/fighters/soldiers/GunSoldierController.h"
#include "battle/weapons/BulletController.h"
#include "battle/weapons/FireRateGunController.h"
#include "battle/weapons/FlamethrowerController.h"
#include "battle/weapons/GatlinggunController.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

// Reads into a default-made object, so a field that the JSON leaves out or gets wrong can be
// compared with its default.
GunSoldierTemplateSettings ReadSettings(const nlohmann::json& json) {
    GunSoldierTemplateSettings settings;
    engine::AssetReader reader(json, "test settings");
    settings.Read(reader);
    return settings;
}

// The complaint is a piece of the expected error text, and count is the number of muzzles after
// reading. A refused list still leaves one muzzle, so a gun does not end up with none to fire
// from.
struct MuzzleCase {
    const char* name;
    nlohmann::json muzzles;
    const char* complaint;  // empty: accepted
    std::size_t count;
};

class MuzzleSettingsTest : public ::testing::TestWithParam<MuzzleCase> {};

TEST_P(MuzzleSettingsTest, EmptyOrBrokenMuzzleListsAreRefusedAtLoad) {
    const MuzzleCase& c = GetParam();
    // Has to exist before the settings are read, or their errors would be missed.
    engine::LogCapture log;
    GunSoldierTemplateSettings settings = ReadSettings(
        {{"class", "GunSoldierTemplateSettings"}, {"guns", {{{"fighterID", 5}, {"muzzles", c.muzzles}}}}});
    // Looks the entry up by kind; the fighterID 5 in the JSON is the gatling soldier.
    const GunTemplateSettings& gatling = settings.Gun(FighterID::Gatlinggun_Soldier);
    EXPECT_EQ(gatling.muzzles.size(), c.count);
    if (std::string(c.complaint).empty()) {
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    } else {
        // The message must name the field as well as the reason, so that whoever edits the asset
        // can find the spot.
        EXPECT_TRUE(log.Contains("'muzzles'", engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.complaint, engine::LogLevel::Error));
    }
}

// Braces in the JSON become arrays here because no inner list is a pair that starts with text. The
// empty list needs json::array(), since bare braces would give null and test something else. A
// position that is short or holds text spoils the whole list.
INSTANTIATE_TEST_SUITE_P(
    Templates, MuzzleSettingsTest,
    ::testing::Values(MuzzleCase{"ThreeBarrels", {{0, 0.1, 0.4}, {0.1, 0, 0.4}, {-0.1, 0, 0.4}}, "", 3},
                      MuzzleCase{"Empty", nlohmann::json::array(), "is empty", 1},
                      MuzzleCase{"NotAList", "front", "not a list", 1},
                      MuzzleCase{"ShortPosition", {{0, 0.1}}, "not a list", 1},
                      MuzzleCase{"TextInAPosition", {{0, "up", 0.3}}, "not a list", 1}),
    [](const ::testing::TestParamInfo<MuzzleCase>& info) { return std::string(info.param.name); });

TEST(GunSoldierSettingsTest, ShippedSettingsReadCleanAndGiveEveryKindItsGun) {
    // There is no battle fixture here to clear the engine's shared state, so the test does it
    // itself before loading.
    engine::Runtime::Reset();
    engine::LogCapture log;
    auto settings = GunSoldierTemplateSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // One entry for each of the seven gun kinds; a new kind needs its own entry and a change here.
    EXPECT_EQ(settings->guns.size(), 7u);
    EXPECT_EQ(settings->Gun(FighterID::Gatlinggun_Soldier).muzzles.size(), 3u);
}

// Four bad values, each mended in its own way: a radius of 40 is cut to 2, a red of 2 is cut to 1,
// a colour given as text falls back to the default, and the entry for fighterID 7 is dropped while
// the one for 1 stays.
TEST(GunSoldierSettingsTest, EntriesForOtherKindsAndBadValuesAreReportedAndMended) {
    engine::LogCapture log;
    GunSoldierTemplateSettings settings = ReadSettings({{"bodyRadius", 40},
                                                        {"playerColor", {2, 0, 0, 1}},
                                                        {"bulletColor", "yellow"},
                                                        {"guns", {{{"fighterID", 7}}, {{"fighterID", 1}}}}});
    EXPECT_EQ(settings.bodyRadius, 2.0f);
    EXPECT_EQ(settings.playerColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(settings.bulletColor, GunSoldierTemplateSettings().bulletColor);
    ASSERT_EQ(settings.guns.size(), 1u);
    EXPECT_EQ(settings.guns[0].fighterID, FighterID::Rifle_Soldier);
    // At least one message for each of the four; more are accepted.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 4);
}

class SoldierTemplateTest : public BattleTest {};

TEST_F(SoldierTemplateTest, EveryGunSoldierAssetOfEitherSideGetsATemplateOfItsName) {
    // A separate, empty set instead of the pool's own, so that what is found in it was put there
    // by RegisterGunSoldiers.
    PoolTemplates pools;
    FighterTemplates::RegisterGunSoldiers(pools);
    EXPECT_EQ(pools.bulletTemplate, FighterTemplates::BulletTemplateName);
    const auto& soldiers = pools.fighterTemplates[static_cast<int>(FighterPool::Soldier)];
    // Seven kinds on two sides make 14 names, put together as in Player_Handgun_Soldier_0. A kind
    // left out of registration shows up as a missing name.
    for (const char* kind :
         {"Handgun", "Rifle", "Shotgun", "Machinegun", "Flamethrower", "Gatlinggun", "Rocket"})
        for (const char* side : {"Player", "Enemy"}) {
            std::string name = std::string(side) + "_" + kind + "_Soldier_0";
            auto found = std::find_if(soldiers.begin(), soldiers.end(), [&](const FighterTemplate& entry) {
                return entry.fighterName == name;
            });
            // Stops the test before found is dereferenced, and names the soldier that is missing.
            ASSERT_NE(found, soldiers.end()) << name;
            EXPECT_EQ(found->fighterType,
                      side[0] == 'P' ? FighterType::Player_Fighter : FighterType::Enemy_Fighter);
            EXPECT_TRUE(engine::Templates::Has(found->templateName));
        }
    // The melee soldier is not a gun soldier.
    EXPECT_EQ(std::count_if(soldiers.begin(), soldiers.end(),
                            [](const FighterTemplate& entry) {
                                return entry.fighterName.find("Melee") != std::string::npos;
                            }),
              0);
}

// pivot tells whether the gun hangs on an aiming parent of its own, and muzzles how many particle
// effects the gun carries.
struct BuildCase {
    const char* name;
    FighterID kind;
    FighterType side;
    bool pivot;
    std::size_t muzzles;
};

class SoldierBuildTest : public BattleTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(SoldierBuildTest, BuiltSoldierCarriesItsPartsWhereTheBattleLooksForThem) {
    const BuildCase& c = GetParam();
    GunSoldierTemplateSettings settings = *GunSoldierTemplateSettings::Load();
    engine::GameObject* root = engine::GameObject::Create("Soldier");
    root->SetActive(false);
    // The name says neither kind nor side, so both must come from the arguments.
    FighterTemplates::BuildGunSoldier(*root, c.kind, "Some_Soldier", c.side, settings);
    auto* soldier = root->GetComponent<GunSoldierController>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->GetFighterID(), c.kind);
    EXPECT_EQ(soldier->fighterType, c.side);
    // Damage finds a fighter by its collider's object: the mover sits on the fighter's own object.
    EXPECT_EQ(root->layer, c.side == FighterType::Player_Fighter ? BattleLayers::PlayerFighter
                                                                 : BattleLayers::EnemyFighter);
    EXPECT_EQ(root->GetComponent<engine::Collider>(), soldier->characterController);
    EXPECT_NE(soldier->navMeshObstacle, nullptr);
    EXPECT_NE(soldier->healthSlider, nullptr);
    EXPECT_NE(soldier->bodyMeshRenderer, nullptr);
    EXPECT_EQ(soldier->aimParentTrans != nullptr, c.pivot);
    ASSERT_NE(soldier->gunController, nullptr);
    std::vector<engine::ParticleSystem*> effects;
    soldier->gunController->Owner().GetComponentsInChildren(effects, true);
    // Counts all the effects under the gun, so a stray extra one fails just as a missing one does.
    EXPECT_EQ(effects.size(), c.muzzles);
    // The gatling is tried first because it keeps a list of effects and a rotator, where the other
    // fire-rate guns are checked for one effect and a gun transform.
    if (auto* gatling = dynamic_cast<GatlinggunController*>(soldier->gunController)) {
        EXPECT_EQ(gatling->muzzleEffects.size(), c.muzzles);
        EXPECT_NE(gatling->rotatorTrans, nullptr);
    } else if (auto* shooter = dynamic_cast<FireRateGunController*>(soldier->gunController)) {
        EXPECT_NE(shooter->gunTrans, nullptr);
        EXPECT_NE(shooter->muzzleEffect, nullptr);
    }
    if (auto* flamethrower = dynamic_cast<FlamethrowerController*>(soldier->gunController)) {
        // The loop below indexes up to this size, so a shorter list must end the test here. With
        // three muzzles, effects 1 and 2 are checked against effect 0.
        ASSERT_EQ(flamethrower->muzzleEffects.size(), c.muzzles);
        // The side flames hang under the main one and start and stop with it.
        for (std::size_t i = 1; i < c.muzzles; i++)
            EXPECT_EQ(flamethrower->muzzleEffects[i]->GetTransform().Parent(),
                      &flamethrower->muzzleEffects[0]->GetTransform());
    }
}

// Gatling, flamethrower and rocket soldiers have a pivot, the other four do not. When a muzzle
// list changes in the shipped settings, the last column has to follow.
INSTANTIATE_TEST_SUITE_P(
    Templates, SoldierBuildTest,
    ::testing::Values(
        BuildCase{"PlayerHandgun", FighterID::Hangun_Soldier, FighterType::Player_Fighter, false, 1},
        BuildCase{"EnemyRifle", FighterID::Rifle_Soldier, FighterType::Enemy_Fighter, false, 1},
        BuildCase{"PlayerShotgun", FighterID::Shotgun_Soldier, FighterType::Player_Fighter, false, 1},
        BuildCase{"EnemyMachinegun", FighterID::Machinegun_Soldier, FighterType::Enemy_Fighter, false, 1},
        BuildCase{"PlayerGatling", FighterID::Gatlinggun_Soldier, FighterType::Player_Fighter, true, 3},
        BuildCase{"EnemyFlamethrower", FighterID::Flamethrower_Soldier, FighterType::Enemy_Fighter, true, 3},
        BuildCase{"PlayerRocket", FighterID::Rocket_Soldier, FighterType::Player_Fighter, true, 1}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// The battle shows the kind's own figure: body and arms carry the hit flash in the body colour
// leaning to the side's, and the look's weapon is the model of the gun that aims.
TEST_F(SoldierTemplateTest, ModelIsTheKindsLookWithBodyAndArmsCarryingTheFlash) {
    GunSoldierTemplateSettings settings = *GunSoldierTemplateSettings::Load();
    // Slot 0 is the player's colour and slot 1 the enemy's, filled one per pass and compared after
    // the loop.
    glm::vec4 bodyColor[2];
    for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
        engine::GameObject* root = engine::GameObject::Create("Soldier");
        root->SetActive(false);
        FighterTemplates::BuildGunSoldier(*root, FighterID::Rocket_Soldier, "Some_Soldier", side, settings);
        auto* soldier = root->GetComponent<GunSoldierController>();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(soldier->bodyMeshRenderer, nullptr);
        ASSERT_NE(soldier->leftHandMeshRenderer, nullptr);
        ASSERT_NE(soldier->rightHandMeshRenderer, nullptr);
        EXPECT_EQ(soldier->bodyMeshRenderer->Owner().Name(), "Body");
        EXPECT_EQ(soldier->leftHandMeshRenderer->Owner().Name(), "ArmL");
        EXPECT_EQ(soldier->rightHandMeshRenderer->Owner().Name(), "ArmR");
        // All three parts must share the normal material, or the body would return from a flash in
        // another colour than the arms. They also need the same parent, so that scaling it
        // squashes them together.
        for (engine::MeshRenderer* flash :
             {soldier->bodyMeshRenderer, soldier->leftHandMeshRenderer, soldier->rightHandMeshRenderer}) {
            EXPECT_EQ(flash->material, soldier->normalMaterial);
            EXPECT_EQ(flash->GetTransform().Parent(), soldier->characterTrans) << "squashed with the walk";
        }
        engine::GameObject* model = soldier->gunController->Owner().FindChild("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetComponent<engine::MeshRenderer>()->mesh, engine::PrimitiveType::Cylinder)
            << "the look's launcher tube";
        bodyColor[side == FighterType::Player_Fighter ? 0 : 1] = soldier->normalMaterial.color;
    }
    // x is red and z is blue. A body colour of 0.3 red and 0.6 blue, for example, differs by 0.3
    // and passes for the player; a plain grey fails for both sides.
    EXPECT_GT(bodyColor[0].z - bodyColor[0].x, 0.2f) << "the player's body leans to blue";
    EXPECT_GT(bodyColor[1].x - bodyColor[1].z, 0.2f) << "the enemy's to red";
}

// Children are searched too, since a collider on a part of the bullet could get in the way of a
// cast as much as one on its root.
TEST_F(SoldierTemplateTest, BulletHasNoColliderThatAConfirmingCastCouldSee) {
    engine::GameObject* root = engine::GameObject::Create("Bullet");
    FighterTemplates::BuildBullet(*root, GunSoldierTemplateSettings());
    std::vector<engine::Collider*> colliders;
    root->GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
    auto* bullet = root->GetComponent<BulletController>();
    ASSERT_NE(bullet, nullptr);
    // The two masks are checked one by one, so swapping the sides would be noticed.
    EXPECT_EQ(bullet->enemyFighterLayer, engine::LayerMask(BattleLayers::EnemyFighterMask));
    EXPECT_EQ(bullet->playerFighterLayer, engine::LayerMask(BattleLayers::PlayerFighterMask));
}

}  // namespace
