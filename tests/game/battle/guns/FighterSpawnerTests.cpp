/*
 * Checks where a fighter may be deployed, how the marker shows it, and what a deploy creates. The
 * fixture builds a spawner in code with layer masks, a marker sprite and an effect manager; the
 * spot tests then put ground, fighters and boxes around a marker at the origin. UpdateMarkSprite
 * sets the marker's colour and scale, while IsAbleToCreateFighter answers the same question
 * directly, so the two must agree. CreateFighter is tried with a usable name, an unknown one and
 * an enemy's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunTestSupport.h"
#include "battle/world/FighterSpawner.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

class FighterSpawnerTest : public BattleTest {
protected:
    void SetUp() override {
        // An override replaces the base version, so BattleTest's own set-up depends on this call.
        BattleTest::SetUp();
        // One template serves for the whole effect list, as the fill below shows. playOnAwake is
        // off, so an effect does not start by itself.
        engine::Templates::Register("Test/Effect", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
        });
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        effects->effectTemplates.fill("Test/Effect");

        engine::GameObject* marker = engine::GameObject::Create("FighterSpawner");
        spawner = marker->AddComponent<FighterSpawner>();
        // These masks have to match the layers of the bodies that the tests place, or a blocker
        // would go unnoticed.
        spawner->groundLayer = BattleLayers::GroundMask;
        spawner->obstacleLayer = BattleLayers::ObstacleMask;
        spawner->enemyFighterLayer = BattleLayers::EnemyFighterMask;
        spawner->playerFighterLayer = BattleLayers::PlayerFighterMask;
        engine::GameObject* mask = engine::GameObject::Create("Mask", marker);
        // A sprite lies in its own x-y plane; the turn lays it flat on the ground, so its local y
        // runs along the world's z.
        mask->GetTransform().SetEulerAngles({90, 0, 0});
        spawner->maskSprite = mask->AddComponent<engine::SpriteRenderer>();
    }
    void MoveMarker(glm::vec3 position) { spawner->GetTransform().SetPosition(position); }
    static engine::GameObject* Obstacle(glm::vec3 center) {
        engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
        obstacle->layer = BattleLayers::Obstacle;
        obstacle->GetTransform().SetPosition(center);
        obstacle->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{{0, 0, 0}, {1, 2, 1}, false});
        return obstacle;
    }

    FighterSpawner* spawner = nullptr;
    EffectManager* effects = nullptr;
};

// The dummies are spheres of 0.5: a spot is blocked when the kind's radius plus 0.5 reaches them.
struct SpotCase {
    const char* name;
    FighterID kind;
    std::vector<glm::vec3> players;  // dummy player fighters
    std::vector<glm::vec3> enemies;
    std::vector<glm::vec3> obstacles;  // 1 x 2 x 1 boxes
    glm::vec3 groundCenter;            // a 10 x 10 ground whose top is at height 0
    bool ground;
    bool free;
};

class FighterSpawnerSpotTest : public FighterSpawnerTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(FighterSpawnerSpotTest, MarkerIsWhiteOnAFreeSpotAndRedOtherwise) {
    const SpotCase& c = GetParam();
    if (c.ground) Ground(c.groundCenter, {10, 1, 10});
    for (glm::vec3 p : c.players) Dummy(FighterType::Player_Fighter, p);
    for (glm::vec3 p : c.enemies) Dummy(FighterType::Enemy_Fighter, p);
    for (glm::vec3 p : c.obstacles) Obstacle(p);
    MoveMarker({0, 0, 0});
    spawner->UpdateMarkSprite(c.kind);
    EXPECT_EQ(spawner->IsAbleToCreateFighter(c.kind), c.free);
    EXPECT_EQ(spawner->maskSprite->color, c.free ? spawner->whiteColor : spawner->redColor);
}

// The distance from the marker to the blocker's surface decides. A dummy at 1.8 begins at 1.8 -
// 0.5 = 1.3, within the tank's radius but beyond the rifle soldier's; one at 3.2 begins at 2.7,
// which stops Nuclear_Vehicle and not Drone_Vehicle. The enemy at (0.5, 0, 1) is 1.12 away and
// begins at 0.62, the box at x 1.2 begins at 0.7. Ground centred on x 5.5 starts at 0.5, which
// Hangun_Soldier still reaches; centred on 6.5 it starts at 1.5, which is too far.
INSTANTIATE_TEST_SUITE_P(
    Deploys, FighterSpawnerSpotTest,
    ::testing::Values(
        SpotCase{"OpenGround", FighterID::Hangun_Soldier, {}, {}, {}, {0, 0, 0}, true, true},
        SpotCase{"NoGround", FighterID::Hangun_Soldier, {}, {}, {}, {0, 0, 0}, false, false},
        // The marker stands 0.5 past the ground's edge, with ground inside its radius.
        SpotCase{"HalfOffTheGround", FighterID::Hangun_Soldier, {}, {}, {}, {5.5f, 0, 0}, true, true},
        SpotCase{"WellOffTheGround", FighterID::Hangun_Soldier, {}, {}, {}, {6.5f, 0, 0}, true, false},
        SpotCase{"TankNextToASoldierIsBlocked",
                 FighterID::Tank_Vehicle,
                 {{1.8f, 0, 0}},
                 {},
                 {},
                 {0, 0, 0},
                 true,
                 false},
        SpotCase{"SoldierFitsWhereTheTankDidNot",
                 FighterID::Rifle_Soldier,
                 {{1.8f, 0, 0}},
                 {},
                 {},
                 {0, 0, 0},
                 true,
                 true},
        SpotCase{"NuclearNeedsThreeUnits",
                 FighterID::Nuclear_Vehicle,
                 {},
                 {{3.2f, 0, 0}},
                 {},
                 {0, 0, 0},
                 true,
                 false},
        SpotCase{"DroneNeedsOne", FighterID::Drone_Vehicle, {}, {{3.2f, 0, 0}}, {}, {0, 0, 0}, true, true},
        SpotCase{
            "EnemiesBlockToo", FighterID::Hangun_Soldier, {}, {{0.5f, 0, 1}}, {}, {0, 0, 0}, true, false},
        SpotCase{
            "ObstacleBlocks", FighterID::Hangun_Soldier, {}, {}, {{1.2f, 1, 0}}, {0, 0, 0}, true, false}),
    [](const ::testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

struct MarkScaleCase {
    FighterID kind;
    glm::vec3 scale;
};

class MarkScaleTest : public FighterSpawnerTest, public ::testing::WithParamInterface<MarkScaleCase> {};

TEST_P(MarkScaleTest, MarkerShowsTheKindsSize) {
    // No ground is laid, so the scale has to follow the kind even where a deploy is impossible.
    spawner->UpdateMarkSprite(GetParam().kind);
    EXPECT_EQ(spawner->maskSprite->GetTransform().localScale, GetParam().scale);
}

// Nuclear_Vehicle is the one with unequal sides: 5 across and, as Mask lies flat, 8 along the
// world's z.
INSTANTIATE_TEST_SUITE_P(Deploys, MarkScaleTest,
                         ::testing::Values(MarkScaleCase{FighterID::Hangun_Soldier, {2.5f, 2.5f, 1}},
                                           MarkScaleCase{FighterID::Melee_Soldier, {2.5f, 2.5f, 1}},
                                           MarkScaleCase{FighterID::Tank_Vehicle, {4, 4, 1}},
                                           MarkScaleCase{FighterID::Rocket_Vehicle, {4, 4, 1}},
                                           MarkScaleCase{FighterID::Drone_Vehicle, {3, 3, 1}},
                                           MarkScaleCase{FighterID::Nuclear_Vehicle, {5, 8, 1}}),
                         [](const ::testing::TestParamInfo<MarkScaleCase>& info) {
                             // Built from the kind's number, so a kind may appear once; a repeat
                             // would give two tests the same name.
                             return "Kind" + std::to_string(static_cast<int>(info.param.kind));
                         });

TEST_F(FighterSpawnerTest, CreatedFighterStandsOnTheMarkerFacingWorldForwardAndIsStarted) {
    MoveMarker({3, 0, 7});
    // The marker is turned so that a fighter copying its rotation would fail the Forward check
    // below.
    spawner->GetTransform().SetEulerAngles({0, 120, 0});
    FighterController* created = spawner->CreateFighter("Player_Dummy", FighterID::Hangun_Soldier);
    auto* dummy = dynamic_cast<DummyFighter*>(created);
    // The cast gives null for a failed creation as well as for another class, and the lines below
    // dereference the result.
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->Owner().ActiveSelf());
    EXPECT_EQ(dummy->GetTransform().Position(), glm::vec3(3, 0, 7));
    EXPECT_NEAR(glm::distance(dummy->GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    // CreateFighter itself must initialise the fighter and start its attack, once each; the test
    // does neither.
    EXPECT_EQ(dummy->inits, 1);
    EXPECT_EQ(dummy->attacks, 1);
    ASSERT_EQ(effects->EffectList(EffectKind::FighterInit).size(), 1u);
    EXPECT_EQ(effects->EffectList(EffectKind::FighterInit)[0]->GetTransform().Position(), glm::vec3(3, 0, 7));
}

TEST_F(FighterSpawnerTest, NameWithoutATemplateCreatesNothingAndSaysSo) {
    // Has to exist before the call, or the error would be logged with nothing there to record it.
    engine::LogCapture log;
    EXPECT_EQ(spawner->CreateFighter("Player_Nobody_0", FighterID::Hangun_Soldier), nullptr);
    EXPECT_TRUE(log.Contains("Player_Nobody_0", engine::LogLevel::Error));
    EXPECT_TRUE(effects->EffectList(EffectKind::FighterInit).empty());
    // An enemy template of that name is no player fighter either.
    EXPECT_EQ(spawner->CreateFighter("Enemy_Dummy", FighterID::Hangun_Soldier), nullptr);
}

}  // namespace
