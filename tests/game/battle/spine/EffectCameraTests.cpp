/*
 * Checks the effect pool and the battle camera. The effect tests give an EffectManager one
 * template per kind, ask it for effects and step past the two seconds after which an effect is
 * switched off and can be reused. The camera tests build a whole battle, let the rig end its
 * opening glide, and then feed it pointer events, one frame per event, or MoveToPos calls. Glide
 * and drag move the same rig, so the tests also settle which of them wins.
 */
#include "SpineTestSupport.h"

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"

namespace Varnholt::SpineTest {
namespace {

class EffectTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        PoolTemplates pools;
        BattleScene::RegisterWorldTemplates(pools);
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        // The array is indexed by the EffectKind value; a kind whose entry names no known template
        // gets a logged error and null from Create.
        for (int kind = 0; kind < EffectKindCount; kind++)
            effects->effectTemplates[kind] = BattleScene::EffectTemplateName(static_cast<EffectKind>(kind));
    }
    EffectManager* effects = nullptr;
};

TEST_F(EffectTest, ExplosionsArePooledAndFreedAfterTwoSeconds) {
    effects->CreateSoldierExplodeEffect({1, 0, 0});
    StepSeconds(1.0f);
    effects->CreateSoldierExplodeEffect({2, 0, 0});
    // A reference, not a copy, so the size check after the third effect sees the live pool.
    const auto& list = effects->EffectList(EffectKind::SoldierExplode);
    ASSERT_EQ(list.size(), 2u) << "the first still plays";
    EXPECT_EQ(list[1]->GetTransform().Position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(list[0]->Owner().ActiveSelf()) << "held for its two seconds";
    // By now the first effect is 3.1 s old and the second 2.1 s, so both have passed their two
    // seconds.
    StepSeconds(2.1f);
    EXPECT_FALSE(list[0]->Owner().ActiveSelf());
    EXPECT_FALSE(list[1]->Owner().ActiveSelf());
    engine::ParticleSystem* third = effects->Create(EffectKind::SoldierExplode, {3, 0, 0});
    EXPECT_EQ(third, list[0]);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(third->GetTransform().Position(), glm::vec3(3, 0, 0));
}

// The deploy flash goes back to its pool like every other effect, so deploys do not grow the pool.
TEST_F(EffectTest, DeployFlashIsFreedLikeTheOthers) {
    for (int deploy = 0; deploy < 3; deploy++) {
        effects->CreateFighterInitEffect({0, 0, static_cast<float>(deploy)});
        StepSeconds(2.1f);
    }
    const auto& list = effects->EffectList(EffectKind::FighterInit);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0]->Owner().ActiveSelf());
}

// An effect whose object is destroyed leaves its pool: the next one is made anew, never the freed one.
TEST_F(EffectTest, AnEffectDestroyedMeanwhileIsNeverHandedOutAgain) {
    engine::ParticleSystem* first = effects->Create(EffectKind::SoldierExplode, {1, 0, 0});
    ASSERT_NE(first, nullptr);
    // The first effect is idle by now and would be next in line for reuse, which makes this the
    // telling moment to destroy it.
    StepSeconds(2.1f);
    engine::Destroy(&first->Owner());
    Step();
    engine::ParticleSystem* second = effects->Create(EffectKind::SoldierExplode, {2, 0, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Owner().ActiveSelf());
    EXPECT_EQ(effects->EffectList(EffectKind::SoldierExplode).size(), 1u);
}

TEST_F(EffectTest, KindWithoutTemplateIsLoggedAndGivesNothing) {
    effects->effectTemplates[static_cast<int>(EffectKind::TankExplode)] = "Effect/Missing";
    engine::LogCapture log;
    EXPECT_EQ(effects->Create(EffectKind::TankExplode, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("no particle template", engine::LogLevel::Error));
}

class CameraTest : public BattleFixture {
protected:
    // A started level whose rig has finished its first glide.
    CameraParentController* SettledRig() {
        IngameManager* flow = StartBattle(TestPools(), MakeBand());
        // The opening glide lasts one second; stepping 1.2 s keeps it from mixing with the moves a
        // test makes next.
        StepSeconds(1.2f);
        return flow->CameraParentController();
    }
    static void Press(glm::vec2 at) {
        engine::Input::InjectPointer(at, true);
        Step();
    }
    static void DragTo(glm::vec2 to) {
        engine::Input::InjectPointerMove(to);
        Step();
    }
    static void Release(glm::vec2 at) {
        engine::Input::InjectPointer(at, false);
        Step();
    }
};

TEST_F(CameraTest, GlideTakesOneSecondAndANewTargetReplacesTheOld) {
    CameraParentController* rig = SettledRig();
    const glm::vec3 start = rig->GetTransform().Position();
    rig->MoveToPos(start + glm::vec3(0, 0, 100));
    StepSeconds(0.5f);
    EXPECT_TRUE(rig->IsMoving);
    rig->MoveToPos(start + glm::vec3(10, 0, 0));
    // This is 1.4 s after the first call and 0.9 s after the second: a glide still on the first
    // clock would have ended by now.
    StepSeconds(0.9f);
    EXPECT_TRUE(rig->IsMoving) << "the new glide takes its own second";
    StepSeconds(0.2f);
    EXPECT_FALSE(rig->IsMoving);
    const glm::vec3 end = rig->GetTransform().Position();
    // Measured against start on all axes, so nothing of the half-done 100 along z may remain.
    EXPECT_NEAR(glm::distance(end, start + glm::vec3(10, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, FullWidthDragMovesFortyUnitsAndStopsAtTheGroundsEdge) {
    CameraParentController* rig = SettledRig();
    const glm::vec3 start = rig->GetTransform().Position();
    const float width = static_cast<float>(engine::Screen::Width());
    Press({0, 300});
    DragTo({width, 300});
    EXPECT_NEAR(rig->GetTransform().Position().x, start.x - 40, 1e-3f)
        << "the battlefield follows the finger";
    // Another half width would mean 20 more units, to -60; the ground's edge holds the rig at -40.
    DragTo({width * 1.5f, 300});
    EXPECT_NEAR(rig->GetTransform().Position().x, start.x - 40, 1e-3f) << "no ground 40 further left";
    DragTo({width, 300});
    // Half a width back gives 20 units counted from the edge itself. The 20 that were cut off are
    // not remembered, or the rig would still sit at -40.
    EXPECT_NEAR(rig->GetTransform().Position().x, start.x - 20, 1e-3f) << "it can still move back";
    Release({width, 300});
}

TEST_F(CameraTest, GlideIgnoresDragsAndEndsTheOneUnderWay) {
    CameraParentController* rig = SettledRig();
    const glm::vec3 start = rig->GetTransform().Position();
    Press({600, 300});
    DragTo({640, 300});
    const glm::vec3 target = rig->GetTransform().Position() + glm::vec3(0, 0, 140);
    rig->MoveToPos(target);
    DragTo({1200, 300});
    StepSeconds(1.1f);
    EXPECT_NEAR(glm::distance(rig->GetTransform().Position(), target), 0.0f, 1e-3f);
    // Still held after the glide: the old drag and its bounds are gone, nothing pulls the rig back.
    DragTo({1000, 300});
    EXPECT_NEAR(glm::distance(rig->GetTransform().Position(), target), 0.0f, 1e-3f);
    Release({1000, 300});
    EXPECT_NE(start, target);
}

// At 1280x720 the default camera shows a standing soldier (2 m from boot to helmet) at least 48
// pixels tall over the middle of the screen, where the fighting is.
TEST_F(CameraTest, DefaultCameraShowsAStandingSoldierAtLeast48PixelsTall) {
    engine::Screen::SetSize(1280, 720);
    SettledRig();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (float row : {0.3f, 0.5f, 0.7f}) {
        engine::Ray ray = camera->ScreenPointToRay(glm::vec2(640.0f, 720.0f * row));
        ASSERT_LT(ray.direction.y, 0.0f) << "the screen's middle looks at the ground";
        // Follows the ray down to height 0: an origin at height 30 and a direction y of -0.5 give
        // the factor 60. The assertion above rules out a ray that is level or points up, which has
        // no ground point ahead of it.
        glm::vec3 feet = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        float tall = camera->WorldToScreenPoint(feet + glm::vec3(0.0f, 2.0f, 0.0f)).y -
                     camera->WorldToScreenPoint(feet).y;
        EXPECT_GE(tall, 48.0f) << "at " << row << " of the screen's height";
    }
    engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
}

TEST_F(BattleFixture, RotatorTurnsTenDegreesPerSecond) {
    engine::GameObject* object = engine::GameObject::Create("Decoration");
    object->AddComponent<CameraRotator>();
    StepSeconds(1.0f);
    const glm::vec3 forward = object->GetTransform().Forward();
    // atan2 of x and z is 0 for a forward along +z, so -10 means a turn toward negative x.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -10.0f, 0.5f);
}

}  // namespace
}  // namespace Varnholt::SpineTest
