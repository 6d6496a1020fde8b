#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "GunTestSupport.h"
#include "battle/weapons/BulletController.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

class BulletTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::Templates::Register("Test/Effect", [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
        });
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        effects->effectTemplates.fill("Test/Effect");
    }

    BulletController* Fire(glm::vec3 from, glm::vec3 direction, BulletType type, float damage = 5) {
        BulletController* bullet = pool->GetBulletController();
        bullet->GetTransform().SetPosition(from);
        bullet->GetTransform().SetRotation(engine::LookRotation(direction));
        bullet->Owner().SetActive(true);
        bullet->OnInit(type, damage);
        return bullet;
    }
    static void Camera(glm::vec3 position, glm::vec3 forward) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(engine::LookRotation(forward));
        object->AddComponent<engine::Camera>();
    }
    const std::vector<engine::ParticleSystem*>& Explosions() const {
        return effects->EffectList(EffectKind::BulletExplode);
    }

    EffectManager* effects = nullptr;
};

TEST_F(BulletTest, HitsTheFoeOnceShowsTheHitAndGoesBackToThePool) {
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 1, 20});
    BulletController* bullet = Fire({0, 1, 0}, {0, 0, 1}, BulletType::Player_Bullet, 7);
    Step(30);
    EXPECT_EQ(foe->damageTaken, std::vector<float>{7.0f});
    EXPECT_FALSE(bullet->Owner().ActiveSelf());
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_NEAR(Explosions()[0]->GetTransform().Position().z, 19.5f, 0.01f);
    // The freed bullet is the one handed out next.
    EXPECT_EQ(pool->GetBulletController(), bullet);
}

TEST_F(BulletTest, EnemyBulletPassesEnemiesAndStopsAtThePlayer) {
    DummyFighter* ally = Dummy(FighterType::Enemy_Fighter, {0, 1, 8});
    DummyFighter* player = Dummy(FighterType::Player_Fighter, {0, 1, 25});
    Fire({0, 1, 0}, {0, 0, 1}, BulletType::Enemy_Bullet);
    Step(40);
    EXPECT_TRUE(ally->damageTaken.empty());
    EXPECT_EQ(player->damageTaken.size(), 1u);
}

TEST_F(BulletTest, FoeJustBehindTheBulletIsFoundAtARealPoint) {
    // The cast starts a unit back, inside the foe: the hit point is where the cast began, not the
    // world origin, so the hit shows on the foe.
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {30, 1, 10});
    Fire({30, 1, 10.6f}, {0, 0, 1}, BulletType::Player_Bullet);
    Step(10);
    EXPECT_EQ(foe->damageTaken.size(), 1u);
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_LT(glm::distance(Explosions()[0]->GetTransform().Position(), glm::vec3(30, 1, 10)), 1.0f);
}

TEST_F(BulletTest, TargetThatWalksAwayWhileTheBulletClosesInIsMissedAndTheBulletFliesOn) {
    DummyFighter* dodger = Dummy(FighterType::Enemy_Fighter, {0, 1, 8});
    DummyFighter* behind = Dummy(FighterType::Enemy_Fighter, {0, 1, 40});
    Fire({0, 1, 0}, {0, 0, 1}, BulletType::Player_Bullet);
    Step(1);  // the first look-ahead has found the dodger; the bullet glides towards it
    dodger->GetTransform().SetPosition({6, 1, 8});
    Step(40);
    EXPECT_TRUE(dodger->damageTaken.empty());
    EXPECT_EQ(behind->damageTaken.size(), 1u);
}

TEST_F(BulletTest, GroundHitShowsTheHitAndDamagesNobody) {
    Ground({0, 0, 10}, {20, 1, 40});
    BulletController* bullet = Fire({0, 3, 0}, {0, -1, 1}, BulletType::Player_Bullet);
    Step(10);
    EXPECT_FALSE(bullet->Owner().ActiveSelf());
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_NEAR(Explosions()[0]->GetTransform().Position().y, 0.0f, 0.15f);
}

struct EndOfFlightCase {
    const char* name;
    bool camera;  // at the origin, looking along +z
    glm::vec3 start;
    glm::vec3 direction;
    int aliveAfter;  // frames it still flies
    int goneBy;      // frames by which it is back in the pool
};

class BulletEndOfFlightTest : public BulletTest, public ::testing::WithParamInterface<EndOfFlightCase> {};

TEST_P(BulletEndOfFlightTest, BulletThatMeetsNothingFreesItself) {
    const EndOfFlightCase& c = GetParam();
    if (c.camera) Camera({0, 0, 0}, {0, 0, 1});
    BulletController* bullet = Fire(c.start, c.direction, BulletType::Player_Bullet);
    Step(c.aliveAfter);
    EXPECT_TRUE(bullet->Owner().ActiveSelf());
    Step(c.goneBy - c.aliveAfter);
    EXPECT_FALSE(bullet->Owner().ActiveSelf());
    EXPECT_TRUE(Explosions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, BulletEndOfFlightTest,
    ::testing::Values(
        // Sideways out of a 60 degree view: past 1.1 of the width within a few frames.
        EndOfFlightCase{"LeavesTheViewSideways", true, {0, 1, 5}, {1, 0, 0}, 1, 12},
        // Back along the camera's axis and past it: behind the camera the projection mirrors the
        // point onto the middle of the view.
        EndOfFlightCase{"PassesBehindTheCamera", true, {0, 0, 5}, {0, 0, -1}, 1, 8},
        // Straight ahead it stays in view far beyond any battlefield: the life limit ends it.
        EndOfFlightCase{"FliesAheadForeverInView", true, {0, 1, 5}, {0, 0, 1}, 250, 260},
        EndOfFlightCase{"NoCameraAtAll", false, {0, 1, 5}, {1, 0, 0}, 250, 260}),
    [](const ::testing::TestParamInfo<EndOfFlightCase>& info) { return std::string(info.param.name); });

}  // namespace
