/*
 * Drives pooled gun soldiers frame by frame through search, aim, fire, damage, healing, death and
 * reuse, and checks the turning helper on its own. The fixture registers templates under soldier
 * names, Spawn takes an instance from the pool and starts its life, and Dummy puts up a foe for
 * it. Nothing moves until Step runs frames, so a check made before a Step sees what the calls did
 * by themselves. Shots, audio calls, log lines and running routines are collected in shared static
 * records, and the tests compare those with the soldier's own fields. The sound tests add a
 * service object on top of the same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GunTestSupport.h"
#include "battle/fighters/BodyTurn.h"
#include "battle/fighters/soldiers/GatlinggunSoldierController.h"
#include "battle/fighters/soldiers/HandgunSoldierController.h"
#include "battle/fighters/soldiers/RocketSoldierController.h"
#include "battle/weapons/FireRateGunController.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Transform.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

// Real soldier templates, built as the battle builds them, in the test pool. No level flow: the
// soldiers stand (their speed is 0) and search, turn and fire.
class SoldierTest : public BattleTest {
protected:
    // The base set-up goes first because Register writes into the pool that the base fixture
    // holds.
    void SetUp() override {
        BattleTest::SetUp();
        Register(FighterID::Hangun_Soldier, "Player_Handgun_Soldier_0", FighterType::Player_Fighter);
        Register(FighterID::Hangun_Soldier, "Enemy_Handgun_Soldier_0", FighterType::Enemy_Fighter);
        Register(FighterID::Gatlinggun_Soldier, "Player_Gatlinggun_Soldier_0", FighterType::Player_Fighter);
        Register(FighterID::Rocket_Soldier, "Player_Rocket_Soldier_0", FighterType::Player_Fighter);
        // A name without a configuration asset: its stats cannot be read.
        Register(FighterID::Hangun_Soldier, "Player_Unknown_Soldier_0", FighterType::Player_Fighter);
    }

    // Ties a template builder to the pool entry that names it; both must use the same TemplateName
    // or the pool would ask for a template nobody registered. The builder runs later, so kind,
    // name and side are captured by value, while settings is read through the fixture at build
    // time. The builder must therefore not run after the fixture is gone.
    void Register(FighterID kind, const std::string& name, FighterType side) {
        engine::Templates::Register(FighterTemplates::TemplateName(name),
                                    [=, this](engine::GameObject& root) {
                                        FighterTemplates::BuildGunSoldier(root, kind, name, side, settings);
                                    });
        pool->templates.AddFighter(FighterPool::Soldier, FighterTemplates::TemplateName(name), name, side);
    }

    // Starts one life of a pooled soldier. The order matters: place it, activate it, call OnInit
    // to reset the life, and then let it attack. Pass attack = false to get an idle soldier, for
    // instance to read its range before a target is placed or to see what a hit does to it.
    template <class Soldier = HandgunSoldierController>
    Soldier* Spawn(const std::string& name, FighterType side, glm::vec3 position, bool attack = true) {
        auto* soldier = dynamic_cast<Soldier*>(pool->GetFighterController(name, side));
        EXPECT_NE(soldier, nullptr);
        soldier->GetTransform().SetPosition(position);
        // A reused instance may still carry the turn of its earlier life, so the rotation goes
        // back to identity.
        soldier->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        soldier->Owner().SetActive(true);
        soldier->OnInit();
        if (attack) soldier->AttackTarget();
        return soldier;
    }

    GunSoldierTemplateSettings settings;
};

// A turn asked again gives the kept answer; any change in the question is worked out afresh, bit
// for bit as a plain look-and-slerp would.
TEST(BodyTurnTest, GivesThePlainTurnWhateverWasAskedBefore) {
    const glm::vec3 east{1, 0, 0}, north{0, 0, 1};
    struct Ask {
        glm::vec3 unit;
        float rate;
        bool fromLast;  // from where the previous step turned to, or from no turn at all
    };
    // The second and ninth rows repeat the question before them exactly, so they can be answered
    // from the kept turn. The third changes just the start, the last just the rate. The sixth
    // looks like a repeat of the fifth, but its start has moved on with the turn, so it must be
    // worked out again.
    const Ask asks[] = {{east, 0.1f, false}, {east, 0.1f, false}, {east, 0.1f, true}, {east, 0.2f, true},
                        {north, 0.2f, true}, {north, 0.2f, true}, {east, 0.2f, true}, {east, 0.2f, false},
                        {east, 0.2f, false}, {east, 0.3f, false}};
    BodyTurn turn;
    glm::quat last{1, 0, 0, 0};
    for (const Ask& ask : asks) {
        // The quaternion constructor takes w first, so 1, 0, 0, 0 is no turn at all.
        const glm::quat from = ask.fromLast ? last : glm::quat(1, 0, 0, 0);
        const glm::quat plain = glm::slerp(from, engine::LookRotation(ask.unit), ask.rate);
        last = turn.Step(from, ask.unit, ask.rate);
        // Comparing bytes allows no tolerance and even tells 0 from -0, so a kept answer that is
        // merely close fails.
        EXPECT_EQ(std::memcmp(&last, &plain, sizeof last), 0);
    }
}

TEST_F(SoldierTest, SecondAttackTargetInOneLifeStartsNothingAndTheFirstSearchesAtOnce) {
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 5});
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    // Counted after Spawn has made the first AttackTarget call, so a rise could come from the
    // second call alone.
    int running = engine::Routines::RunningCount();
    soldier->AttackTarget();
    EXPECT_EQ(engine::Routines::RunningCount(), running);
    // The foe is already there, but the search waits for the first frame.
    EXPECT_EQ(soldier->Target(), nullptr);
    Step(1);
    EXPECT_EQ(soldier->Target(), foe);
}

// Offsets are multiples of the range, so the cases hold whatever range the handgun's stats give.
// For HeightCounts the level part is 0.9, but the straight distance is sqrt(0.36 + 0.81), about
// 1.08, and so out of range.
struct RangeCase {
    const char* name;
    glm::vec3 offset;  // of the target, in units of the soldier's range
    bool inRange;
};

class SoldierRangeTest : public SoldierTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SoldierRangeTest, RangeIsTheStraightDistanceAndItsEndCounts) {
    // Spawned idle, because the range has to be known before the target can be placed.
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0}, false);
    const float range = soldier->RangeAmount();
    // With a range of 0 all the targets would land on the soldier itself and the cases would mean
    // nothing.
    ASSERT_GT(range, 0);
    Dummy(FighterType::Enemy_Fighter, GetParam().offset * range);
    soldier->AttackTarget();
    // Two seconds cover several fire intervals of any handgun.
    Step(128);
    EXPECT_EQ(!ShotRecorder::shots.empty(), GetParam().inRange);
    // The obstacle is switched on for a soldier that has its target in range and stays off for one
    // that has not.
    EXPECT_EQ(soldier->navMeshObstacle->Enabled(), GetParam().inRange);
}

INSTANTIATE_TEST_SUITE_P(Soldiers, SoldierRangeTest,
                         ::testing::Values(RangeCase{"ExactlyAtRange", {0, 0, 1}, true},
                                           RangeCase{"JustInside", {0, 0, 0.99f}, true},
                                           // Level distance in range, but far above: out.
                                           RangeCase{"HeightCounts", {0, 0.6f, 0.9f}, false},
                                           RangeCase{"JustOutside", {0, 0, 1.01f}, false}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return std::string(info.param.name);
                         });

// Pins the delay to the frame. An interval of 10.5 frames, for example, rounds up to 11, so the
// first shot must carry a frame number 11 above the start: a shot on sight fails, and so does one
// a frame late.
TEST_F(SoldierTest, FirstShotInRangeComesOneFullIntervalLater) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0}, false);
    auto* gun = static_cast<FireRateGunController*>(soldier->gunController);
    const float interval = gun->AttackRate();
    Dummy(FighterType::Enemy_Fighter, {0, 0, 3});
    long long start = engine::Time::FrameCount();
    soldier->AttackTarget();
    // One frame more than needed, so the expected frame has surely run when the record is read.
    Step(static_cast<int>(std::ceil(interval / Frame)) + 1);
    ASSERT_FALSE(ShotRecorder::shots.empty());
    EXPECT_EQ(ShotRecorder::shots.front().frame - start, static_cast<long long>(std::ceil(interval / Frame)));
}

// A hit turns the body white and sets IsTakingDamage, and while that lasts further hits cost no
// health. Of three hits of 10, the middle one is lost, which leaves full - 20.
TEST_F(SoldierTest, HitsDuringTheFlashAreDroppedAndTheFlashEnds) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    const float full = soldier->HealthAmount();
    soldier->OnTakeDamage(10);
    EXPECT_EQ(soldier->CurrentHealth, full - 10);
    EXPECT_EQ(soldier->bodyMeshRenderer->material, soldier->whiteMaterial);
    Step(1);  // 0.016 s later
    soldier->OnTakeDamage(10);
    EXPECT_EQ(soldier->CurrentHealth, full - 10);
    // Four frames since the hit make about 0.064 s; three would be 0.048 s, still inside the
    // flash.
    Step(3);  // past 0.05 s
    EXPECT_EQ(soldier->bodyMeshRenderer->material, soldier->normalMaterial);
    EXPECT_FALSE(soldier->IsTakingDamage);
    soldier->OnTakeDamage(10);
    EXPECT_EQ(soldier->CurrentHealth, full - 20);
    EXPECT_FLOAT_EQ(soldier->healthSlider->fillAmount, (full - 20) / full);
}

// A hit normally wakes an idle enemy, so a killing one has to be settled before that: starting a
// routine on a soldier that is being deactivated is what the unchanged count rules out.
TEST_F(SoldierTest, KillingHitOnAnIdleEnemyDeactivatesItWithoutStartingItsRoutine) {
    auto* enemy = Spawn("Enemy_Handgun_Soldier_0", FighterType::Enemy_Fighter, {0, 0, 0}, false);
    int running = engine::Routines::RunningCount();
    // The damage exceeds the health by 50, yet health must stop at 0 and not go to -50.
    enemy->OnTakeDamage(enemy->HealthAmount() + 50);
    EXPECT_FALSE(enemy->Owner().ActiveSelf());
    EXPECT_EQ(enemy->CurrentHealth, 0.0f);
    EXPECT_EQ(engine::Routines::RunningCount(), running);
    // The body must not stay white, or the flash would be carried into the pool with the instance.
    EXPECT_EQ(enemy->bodyMeshRenderer->material, enemy->normalMaterial);
    // Dead until its next life: further hits change nothing.
    EXPECT_TRUE(enemy->IsTakingDamage);
}

TEST_F(SoldierTest, IdleEnemyThatIsHitStartsFighting) {
    auto* enemy = Spawn("Enemy_Handgun_Soldier_0", FighterType::Enemy_Fighter, {0, 0, 0}, false);
    EXPECT_FALSE(enemy->IsAttacked);
    enemy->OnTakeDamage(1);
    EXPECT_TRUE(enemy->IsAttacked);
}

// The first life leaves marks behind: no health, IsAttacked from the attack and IsTakingDamage
// from the death. OnInit has to clear them all, since the pool returns the very same object.
TEST_F(SoldierTest, ReusedSoldierStartsAFullFreshLife) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    soldier->OnTakeDamage(soldier->HealthAmount());
    ASSERT_FALSE(soldier->Owner().ActiveSelf());
    // Left idle this time; an attack would set IsAttacked again and hide whether OnInit cleared
    // it.
    auto* again = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {4, 0, 0}, false);
    EXPECT_EQ(again, soldier);
    EXPECT_EQ(again->CurrentHealth, again->HealthAmount());
    EXPECT_FALSE(again->IsAttacked);
    EXPECT_FALSE(again->IsTakingDamage);
    EXPECT_EQ(again->healthSlider->fillAmount, 1.0f);
}

// Traced from full: minus 30 plus 20 gives full - 10, and another 20 would give full + 10 but is
// cut to full. Healing at full health changes nothing.
TEST_F(SoldierTest, HealingNeverPassesFullHealth) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    const float full = soldier->HealthAmount();
    soldier->OnReceiveHealth(25);
    EXPECT_EQ(soldier->CurrentHealth, full);
    soldier->OnTakeDamage(30);
    soldier->OnReceiveHealth(20);
    EXPECT_EQ(soldier->CurrentHealth, full - 10);
    soldier->OnReceiveHealth(20);
    EXPECT_EQ(soldier->CurrentHealth, full);
    EXPECT_EQ(soldier->healthSlider->fillAmount, 1.0f);
}

// Missing stats count as zeros. Healing is then capped at 0, a foe half a unit away is not shot
// at, and a hit of 1 is enough to kill.
TEST_F(SoldierTest, SoldierWithoutStatsShowsAnEmptyBarStandsStillAndFallsToTheFirstHit) {
    // Must be in place before Spawn, as the missing stats are reported while the soldier is
    // fetched or initialised.
    engine::LogCapture log;
    Dummy(FighterType::Enemy_Fighter, {0, 0, 0.5f});
    auto* soldier = Spawn("Player_Unknown_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    EXPECT_TRUE(log.Contains("Player_Unknown_Soldier_0", engine::LogLevel::Error));
    EXPECT_EQ(soldier->HealthAmount(), 0.0f);
    EXPECT_EQ(soldier->healthSlider->fillAmount, 0.0f);  // not 0 / 0
    soldier->OnReceiveHealth(10);
    EXPECT_EQ(soldier->healthSlider->fillAmount, 0.0f);
    Step(128);
    EXPECT_TRUE(ShotRecorder::shots.empty());
    soldier->OnTakeDamage(1);
    EXPECT_FALSE(soldier->Owner().ActiveSelf());
}

TEST_F(SoldierTest, TargetOnTheSoldiersOwnSpotLeavesBodyAndPivotAsTheyWere) {
    auto* soldier = Spawn<GatlinggunSoldierController>("Player_Gatlinggun_Soldier_0",
                                                       FighterType::Player_Fighter, {2, 0, 3});
    // A turn other than identity, so that a body wrongly reset to no turn would be noticed.
    soldier->GetTransform().SetEulerAngles({0, 40, 0});
    glm::quat body = soldier->GetTransform().Rotation();
    glm::quat pivot = soldier->aimParentTrans->localRotation;
    // Straight below the pivot: no level direction to the target, and none for the body either.
    Dummy(FighterType::Enemy_Fighter, {2, 0, 3});
    Step(10);
    glm::quat after = soldier->aimParentTrans->localRotation;
    // Normalising a zero-length direction gives NaN, which would then stick in the rotation.
    EXPECT_FALSE(std::isnan(after.w) || std::isnan(after.x) || std::isnan(after.y) || std::isnan(after.z));
    // A quaternion and its negative are the same turn, hence the absolute value. The dot product
    // is the cosine of half the angle between the turns, so 1e-6 allows about 0.16 degrees.
    EXPECT_NEAR(std::abs(glm::dot(pivot, after)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(body, soldier->GetTransform().Rotation())), 1.0f, 1e-6f);
}

// The target is 3 up, but this pivot ignores height: the expected direction runs to the target's x
// and z at the pivot's own height.
TEST_F(SoldierTest, LevelPivotPointsLevelAtTheTarget) {
    auto* soldier = Spawn<GatlinggunSoldierController>("Player_Gatlinggun_Soldier_0",
                                                       FighterType::Player_Fighter, {0, 0, 0});
    Dummy(FighterType::Enemy_Fighter, {5, 3, 0});
    Step(2);
    glm::vec3 forward = soldier->aimParentTrans->Forward();
    glm::vec3 pivot = soldier->aimParentTrans->Position();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(5, pivot.y, 0) - pivot)), 1.0f, 1e-5f);
}

struct RocketAimCase {
    const char* name;
    float targetHeight;
    float aimedHeight;
};

class RocketAimTest : public SoldierTest, public ::testing::WithParamInterface<RocketAimCase> {};

// The aim point is what shifts, not the target: TargetTrans still gives the foe's own transform. A
// height of 0.9 counts as on the ground and is aimed at 0.9 + 7 = 7.9, while 1.0 already counts as
// flying and is aimed at 1.0.
TEST_P(RocketAimTest, GroundTargetsAreAimedSevenAboveFlyingOnesDirectly) {
    auto* soldier =
        Spawn<RocketSoldierController>("Player_Rocket_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0, GetParam().targetHeight, 8});
    Step(2);  // before the first rocket
    EXPECT_EQ(soldier->TargetTrans(), &target->GetTransform());
    // The direction is measured from the pivot, which need not be at the soldier's origin.
    glm::vec3 pivot = soldier->aimParentTrans->Position();
    glm::vec3 expected = glm::normalize(glm::vec3(0, GetParam().aimedHeight, 8) - pivot);
    EXPECT_NEAR(glm::dot(soldier->aimParentTrans->Forward(), expected), 1.0f, 1e-5f);
    // The body turns level only.
    EXPECT_NEAR(soldier->GetTransform().Forward().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Soldiers, RocketAimTest,
    ::testing::Values(RocketAimCase{"OnTheGround", 0.0f, 7.0f}, RocketAimCase{"JustBelowFlying", 0.9f, 7.9f},
                      RocketAimCase{"Flying", 1.0f, 1.0f}, RocketAimCase{"HighUp", 6.0f, 6.0f}),
    [](const ::testing::TestParamInfo<RocketAimCase>& info) { return std::string(info.param.name); });

TEST_F(SoldierTest, TargetGoneBetweenSearchesIsKeptUntilTheNextSearch) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 4});
    Step(1);  // searches on its first frame, then every 0.5 s: frames 1, 34, ...
    ASSERT_EQ(soldier->Target(), foe);
    // The foe is inactive but still exists in the same life, so the handle stays valid and just a
    // new search can drop it.
    foe->Owner().SetActive(false);
    // This makes 33 frames in all, one short of the second search.
    Step(32);
    EXPECT_EQ(soldier->Target(), foe);
    Step(1);
    EXPECT_EQ(soldier->Target(), nullptr);
}

// What may become of the foe between two searches, besides falling.
enum class FoeFate { Destroyed, Reused };
struct FoeFateCase {
    const char* name;
    FoeFate fate;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FoeFateCase. Without it the parameter would be printed as raw bytes, among them a pointer that
// can differ from run to run.
void PrintTo(const FoeFateCase& c, std::ostream* os) {
    *os << c.name;
}

class SoldierFoeFateTest : public SoldierTest, public ::testing::WithParamInterface<FoeFateCase> {};

// The soldier keeps its target between searches by a handle: a freed foe, or a reused instance that
// now stands for another fighter, is no target at once, and the next search starts afresh.
TEST_P(SoldierFoeFateTest, AFreedOrReusedTargetIsGoneAtOnce) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 4});
    Step(1);
    ASSERT_EQ(soldier->Target(), foe);
    if (GetParam().fate == FoeFate::Destroyed) {
        engine::Destroy(&foe->Owner());
    } else {
        // It must be inactive before the pool can hand it out again.
        foe->Owner().SetActive(false);
        ASSERT_EQ(Dummy(FighterType::Enemy_Fighter, {0, 0, 30}), foe)
            << "the pool hands out the same instance";
    }
    // No frame has run since the foe's fate, so this answer comes from the handle and not from a
    // search. In the reused case the address is still the same; what differs is the life it stands
    // for.
    EXPECT_EQ(soldier->Target(), nullptr);
    Step(32);
    EXPECT_EQ(soldier->Target(), nullptr);
    Step(1);  // the next search
    if (GetParam().fate == FoeFate::Destroyed) {
        EXPECT_EQ(soldier->Target(), nullptr);
        // After the destruction foe is just an address to look for in the list and must not be
        // dereferenced.
        EXPECT_TRUE(pool->FighterList(FighterPool::Soldier).end() ==
                    std::find(pool->FighterList(FighterPool::Soldier).begin(),
                              pool->FighterList(FighterPool::Soldier).end(), foe))
            << "the pool forgets a destroyed fighter";
    } else {
        EXPECT_EQ(soldier->Target(), foe) << "found again as the fighter of its new life";
    }
}

INSTANTIATE_TEST_SUITE_P(Fates, SoldierFoeFateTest,
                         ::testing::Values(FoeFateCase{"Destroyed", FoeFate::Destroyed},
                                           FoeFateCase{"Reused", FoeFate::Reused}),
                         [](const ::testing::TestParamInfo<FoeFateCase>& info) {
                             return std::string(info.param.name);
                         });

// The sound service on the silent backend, which records every one-shot by its clip's name.
class SoldierSoundTest : public SoldierTest {
protected:
    // The services are reset before the new ones are set, because they are shared between tests.
    // The record is cleared last, so that it starts with the sounds of the test itself.
    void SetUp() override {
        SoldierTest::SetUp();
        ServicesManager::ResetForTests();
        engine::GameObject* object = engine::GameObject::Create("Services");
        auto* services = object->AddComponent<ServicesManager>();
        auto* sound = object->AddComponent<SoundManager>();
        sound->Configure(object->AddComponent<engine::AudioSource>(),
                         object->AddComponent<engine::AudioSource>(), SoundClips::LoadFromResources());
        services->SetServices({sound});
        engine::Audio::ClearRecorded();
    }
    // Resets the services once more, so that later tests do not find this sound service in place.
    void TearDown() override {
        SoldierTest::TearDown();
        ServicesManager::ResetForTests();
    }
    // Leaves out whatever is not a one-shot play and keeps the recorded order, which the test of
    // the killing hit depends on.
    static std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : engine::Audio::Recorded())
            if (call.action == engine::AudioAction::Play && call.oneShot) names.push_back(call.clip);
        return names;
    }
};

TEST_F(SoldierSoundTest, KillingHitExplodesBeforeTheHitSoundAndDroppedHitsAreSilent) {
    auto* soldier = Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    soldier->OnTakeDamage(1);
    Step(1);
    soldier->OnTakeDamage(1);  // inside the flash: dropped, not heard
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"fighterTakeDamage"}));
    // Five frames after the first hit the flash is over; a hit still inside it would be dropped
    // and not kill.
    Step(4);
    soldier->OnTakeDamage(soldier->HealthAmount());
    EXPECT_EQ(OneShots(),
              (std::vector<std::string>{"fighterTakeDamage", "fighterExploded", "fighterTakeDamage"}));
}

TEST_F(SoldierSoundTest, EveryShotPlaysTheGunsClip) {
    Spawn("Player_Handgun_Soldier_0", FighterType::Player_Fighter, {0, 0, 0});
    Dummy(FighterType::Enemy_Fighter, {0, 0, 3});
    Step(130);
    // Without a shot, 0 sounds would equal 0 shots and the comparison below would pass for
    // nothing.
    ASSERT_FALSE(ShotRecorder::shots.empty());
    std::vector<std::string> shots = OneShots();
    // std::count returns a signed number, so the size is cast to compare like with like.
    EXPECT_EQ(std::count(shots.begin(), shots.end(), "hangunAttack"),
              static_cast<long>(ShotRecorder::shots.size()));
}

}  // namespace
