/*
 * Checks what the heavy templates build, without running a battle. The parameterised tests bring
 * each kind in for both sides through the fixture's pool and compare identity, layer, collider,
 * health and look with what the kind should have. The plain tests cover the rockets, the shipped
 * settings asset and how a vehicle layout reads faulty data. No frame is stepped, so everything is
 * judged as it stands right after creation and OnInit.
 */
#include "HeavyTestSupport.h"

#include "battle/fighters/FighterLooks.h"
#include "battle/fighters/MeleeAttackSoldierController.h"
#include "battle/fighters/vehicles/DroneVehicleController.h"
#include "battle/fighters/vehicles/NuclearVehicleController.h"
#include "battle/fighters/vehicles/RocketVehicleController.h"
#include "battle/fighters/vehicles/TankVehicleController.h"
#include "battle/weapons/RocketBulletController.h"
#include "engine/CharacterController.h"
#include "engine/MeshRenderer.h"

namespace Varnholt::HeavyTest {
namespace {

using HeavyTemplateTest = HeavyFixture;

// One row of the parameter table. The fighterName has no side prefix, since the tests put
// "Player_" or "Enemy_" in front; name becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores.
struct KindCase {
    const char* name;
    FighterID id;
    const char* fighterName;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of KindCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class HeavyKindTemplates : public HeavyFixture, public ::testing::WithParamInterface<KindCase> {};

// Every shipped asset of the kind has a template for its side, on that side's layer, with its hit
// collider on its own object and full health after OnInit.
TEST_P(HeavyKindTemplates, BothSidesAreBuiltFromTheShippedAssets) {
    for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
        // Both sides run through the same lines, so the trace is what tells in a failure message
        // which side it was.
        SCOPED_TRACE(static_cast<int>(side));
        std::string name =
            std::string(side == FighterType::Player_Fighter ? "Player_" : "Enemy_") + GetParam().fighterName;
        engine::LogCapture log;
        FighterController* fighter = BringIn<FighterController>(name, side, {0, 0, 0});
        ASSERT_NE(fighter, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(fighter->GetFighterID(), GetParam().id);
        EXPECT_EQ(fighter->FighterName(), name);
        EXPECT_EQ(fighter->Owner().layer, side == FighterType::Player_Fighter ? BattleLayers::PlayerFighter
                                                                              : BattleLayers::EnemyFighter);
        EXPECT_NE(fighter->Owner().GetComponent<engine::Collider>(), nullptr);
        EXPECT_GT(fighter->CurrentHealth, 0.0f);
        // The pool must find its way back from a transform to the controller that owns it.
        EXPECT_EQ(pool->FindFighterController(&fighter->GetTransform()), fighter);
    }
}

// The battle shows the kind's own figure, its body leaning to the side's colour so the sides read
// apart; a vehicle's body and weapon carry the hit flash, the weapon aiming with its turret.
TEST_P(HeavyKindTemplates, TheModelIsTheKindsLookLeaningToTheSidesColour) {
    std::optional<std::vector<PrimitivePart>> look = FighterLookSettings::PartsOf(GetParam().id);
    ASSERT_TRUE(look);
    // Index 0 is the player's colour and 1 the enemy's. Both are filled before they are compared,
    // because a failed ASSERT in the loop leaves the test at once.
    glm::vec4 bodyColor[2];
    for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
        SCOPED_TRACE(static_cast<int>(side));
        std::string name =
            std::string(side == FighterType::Player_Fighter ? "Player_" : "Enemy_") + GetParam().fighterName;
        FighterController* fighter = BringIn<FighterController>(name, side, {0, 0, 0});
        ASSERT_NE(fighter, nullptr);
        std::vector<engine::MeshRenderer*> renderers;
        fighter->Owner().GetComponentsInChildren(renderers, true);
        // The look gives the least number of renderers; a template may add more.
        EXPECT_GE(renderers.size(), look->size());
        engine::MeshRenderer* body = nullptr;
        // Vehicles name their body renderer in a field, while a soldier's is found by its object
        // name, "Body".
        if (auto* vehicle = dynamic_cast<VehicleController*>(fighter)) {
            body = vehicle->bodyMeshRenderer;
            ASSERT_NE(body, nullptr);
            // A fresh vehicle must wear its normal material, not the one of the hit flash.
            EXPECT_EQ(body->material, vehicle->normalMaterial);
            if (auto* tank = dynamic_cast<TankVehicleController*>(vehicle)) {
                EXPECT_EQ(tank->turretMeshRenderer->GetTransform().Parent(), tank->turretTrans);
            }
        } else {
            for (engine::MeshRenderer* renderer : renderers)
                if (renderer->Owner().Name() == "Body") body = renderer;
            ASSERT_NE(body, nullptr);
        }
        // The body must be a part of this kind's look, so a body taken from elsewhere under
        // another name is noticed.
        EXPECT_NE(FindPart(*look, body->Owner().Name()), nullptr) << body->Owner().Name();
        bodyColor[side == FighterType::Player_Fighter ? 0 : 1] = body->material.color;
    }
    // x is red and z is blue. A body of (0.3, 0.4, 0.7) leans to blue by 0.4 and passes, while a
    // grey one gives 0 and fails for either side.
    EXPECT_GT(bodyColor[0].z - bodyColor[0].x, 0.2f) << "the player's body leans to blue";
    EXPECT_GT(bodyColor[1].x - bodyColor[1].z, 0.2f) << "the enemy's to red";
}

// Each kind runs through both parameterised tests, under names ending in /Tank, /Drone and so on.
// A new heavy kind needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeavyKindTemplates,
    ::testing::Values(KindCase{"Tank", FighterID::Tank_Vehicle, "Tank_Vehicle_0"},
                      KindCase{"RocketLauncher", FighterID::Rocket_Vehicle, "Rocket_Vehicle_0"},
                      KindCase{"Drone", FighterID::Drone_Vehicle, "Drone_Vehicle_0"},
                      KindCase{"Nuclear", FighterID::Nuclear_Vehicle, "Nuclear_Vehicle_0"},
                      KindCase{"Melee", FighterID::Melee_Soldier, "Melee_Soldier_0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeavyTemplateTest, RocketsOfEveryKindCarryTheirKindAndSevenBlastParts) {
    for (RocketBulletType type : {RocketBulletType::Soldier_Bullet, RocketBulletType::Rocket_Vehicle_Bullet,
                                  RocketBulletType::Nuclear_Vehicle_Bullet}) {
        RocketBulletController* rocket = pool->GetRocketBulletController(type);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->RocketBulletType(), type);
        EXPECT_EQ(rocket->explodeEffects.size(), 7u);
        EXPECT_NE(rocket->rigidbody3D, nullptr);
        // Looks at the rocket's own object only.
        EXPECT_EQ(rocket->Owner().GetComponent<engine::Collider>(), nullptr);
    }
}

TEST_F(HeavyTemplateTest, ShippedSettingsReadCleanly) {
    engine::LogCapture log;
    auto settings =
        engine::Resources::Load<HeavyTemplateSettings>(std::string(HeavyTemplateSettings::AssetName));
    ASSERT_NE(settings, nullptr);
    // Warnings count as well, so a value that was merely reported and mended on reading also fails
    // the shipped asset.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(settings->vehicles.size(), 4u);
    EXPECT_EQ(settings->rockets.size(), 3u);
    EXPECT_EQ(settings->Vehicle(FighterID::Rocket_Vehicle).launchers.size(), 2u);
}

TEST_F(HeavyTemplateTest, ALauncherListShorterThanTheKindNeedsIsReportedAndMended) {
    // One launcher position where this kind needs two. Reading still succeeds: the shortfall is
    // logged and the list is filled up to 2.
    nlohmann::json data = {{"fighterID", 8}, {"launchers", {{0, 0, 0}}}};
    engine::AssetReader reader(data, "test");
    VehicleLayout layout;
    engine::LogCapture log;
    ASSERT_TRUE(layout.Read(reader));
    EXPECT_TRUE(log.Contains("launchers"));
    EXPECT_EQ(layout.launchers.size(), 2u);

    // An ID that belongs to no vehicle cannot be mended, so here Read itself has to return false.
    nlohmann::json notVehicle = {{"fighterID", 0}};
    engine::AssetReader other(notVehicle, "test");
    EXPECT_FALSE(VehicleLayout().Read(other));
}

}  // namespace
}  // namespace Varnholt::HeavyTest
