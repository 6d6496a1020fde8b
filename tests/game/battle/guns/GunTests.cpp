/*
 * Steps simulated battles frame by frame and checks when each gun fires, where its bullets start
 * and head, how the kick and volleys play out, and how the flamethrower burns and refills. A test
 * builds a rig, hands the gun its record, which also resets its timer, and then attacks for a
 * number of frames; the rig's flag makes a per-frame driver call the gun. Bullets activated by the
 * fixture's pool land in one static list, and tests compare its size and frame stamps with exact
 * counts. Flame tests read the damage noted by dummy fighters instead. The spread and flame speed
 * suites call static functions and need no rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GunTestSupport.h"
#include "battle/weapons/FlamethrowerController.h"
#include "battle/weapons/GatlinggunController.h"
#include "battle/weapons/HandgunController.h"
#include "battle/weapons/MachinegunController.h"
#include "battle/weapons/RifleController.h"
#include "battle/weapons/ShotgunController.h"
#include "engine/ParticleSystem.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

// A gun on its own object with a model child and its muzzles, owned by a dummy soldier, driven
// every frame while `attacking` is set.
class GunRig {
public:
    // Needs at least one muzzle for the kinds built through Shooter, which takes the first one.
    // The soldier stays at the origin unless a test moves it, so the first muzzle is at (0.3, 1.1,
    // 0.7).
    GunRig(FighterID kind, int muzzleCount = 1) {
        soldierObject = engine::GameObject::Create("Soldier");
        soldier = soldierObject->AddComponent<DummyFighter>();
        // As a child of the soldier, the gun turns with it and goes inactive with it; the tests on
        // death and on a turned soldier rely on this.
        gunObject = engine::GameObject::Create("Gun", soldierObject);
        gunObject->GetTransform().localPosition = {0.3f, 1.1f, 0.4f};
        for (int i = 0; i < muzzleCount; i++) {
            engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", gunObject);
            muzzle->GetTransform().localPosition = {0.1f * static_cast<float>(i), 0.0f, 0.3f};
            auto* flash = muzzle->AddComponent<engine::ParticleSystem>();
            // With no start on awake, an emitting muzzle can only mean that the gun started it.
            flash->main.playOnAwake = false;
            flash->main.looping = kind == FighterID::Flamethrower_Soldier;
            flash->main.duration = 0.05f;
            muzzles.push_back(flash);
        }
        switch (kind) {
            case FighterID::Rifle_Soldier:
                gun = Shooter<RifleController>();
                break;
            case FighterID::Machinegun_Soldier:
                gun = Shooter<MachinegunController>();
                break;
            case FighterID::Shotgun_Soldier:
                gun = Shooter<ShotgunController>();
                break;
            case FighterID::Gatlinggun_Soldier: {
                auto* gatling = gunObject->AddComponent<GatlinggunController>();
                // The gun's own transform is the rotator, so the spin can be read from the gun
                // object's local rotation.
                gatling->rotatorTrans = &gunObject->GetTransform();
                gatling->muzzleEffects = muzzles;
                gun = gatling;
                break;
            }
            case FighterID::Flamethrower_Soldier: {
                auto* flamethrower = gunObject->AddComponent<FlamethrowerController>();
                // Both sides' masks are filled in because the fuel test stands a dummy of each
                // side in the flame.
                flamethrower->enemyFighterLayer = BattleLayers::EnemyFighterMask;
                flamethrower->playerFighterLayer = BattleLayers::PlayerFighterMask;
                flamethrower->muzzleEffects = muzzles;
                gun = flamethrower;
                break;
            }
            default:
                gun = Shooter<HandgunController>();
                break;
        }
        driver = soldierObject->AddComponent<FrameDriver>();
        // The callback keeps the rig's address, so the rig must stay where it was built, neither
        // copied nor moved, for as long as frames are stepped. The bullet type is read anew at
        // each call.
        driver->each = [this] {
            if (attacking) gun->GunAttack(bulletType);
        };
    }

    // Any record type is accepted here, which lets a test hand over the wrong one on purpose. The
    // reset comes last, so the first shot is a full interval away. Calling it again on the same
    // rig plays a soldier reused for a new life.
    template <class Params>
    void Init(const Params& params) {
        gun->OnInit(params, *soldier);
        gun->GunReset();
    }
    // Attacks for `frames` frames; returns the shots recorded meanwhile.
    std::size_t Attack(int frames) {
        // The list is shared and counts bullets, not volleys, so the result is a difference. A
        // shotgun attacked for exactly one interval gives 1, because the other three pellets leave
        // after the flag is cleared and show up only in the list.
        std::size_t before = ShotRecorder::shots.size();
        attacking = true;
        engine::Runtime::StepFrames(frames, Frame);
        attacking = false;
        return ShotRecorder::shots.size() - before;
    }

    // The rig frees none of these objects; they go when the fixture resets the engine after the
    // test.
    engine::GameObject* soldierObject = nullptr;
    engine::GameObject* gunObject = nullptr;
    DummyFighter* soldier = nullptr;
    GunController* gun = nullptr;
    FrameDriver* driver = nullptr;
    std::vector<engine::ParticleSystem*> muzzles;
    bool attacking = false;
    BulletType bulletType = BulletType::Player_Bullet;

private:
    template <class Gun>
    GunController* Shooter() {
        // Runs after the muzzle loop, since it reads the first entry. The transform set here is
        // the one the kick moves, so tests read recoil from the gun object's local position.
        auto* shooter = gunObject->AddComponent<Gun>();
        shooter->gunTrans = &gunObject->GetTransform();
        shooter->muzzleEffect = muzzles[0];
        return shooter;
    }
};

// The default accuracy of 100 means no spread, so tests about timing do not depend on random
// draws.
template <class Params>
Params BulletParams(int perMinute, float accuracy = 100, float damage = 3) {
    Params params;
    params.DamageAmount = damage;
    params.AccuracyAmount = accuracy;
    params.BulletPerMinute = perMinute;
    return params;
}

// Hands the gun its kind's own record.
void InitKind(GunRig& rig, FighterID kind, int perMinute, float accuracy = 100) {
    // The flamethrower has no case, as its record holds range and fuel; its tests fill that record
    // and call Init themselves.
    switch (kind) {
        case FighterID::Rifle_Soldier:
            rig.Init(BulletParams<RifleParams>(perMinute, accuracy));
            break;
        case FighterID::Machinegun_Soldier:
            rig.Init(BulletParams<MachinegunParams>(perMinute, accuracy));
            break;
        case FighterID::Shotgun_Soldier:
            rig.Init(BulletParams<ShotgunParams>(perMinute, accuracy));
            break;
        case FighterID::Gatlinggun_Soldier:
            rig.Init(BulletParams<GatlingGunParams>(perMinute, accuracy));
            break;
        default:
            rig.Init(BulletParams<HandgunParams>(perMinute, accuracy));
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Cadence: one full interval from the reset to the first shot, whole frames between shots, never
// faster than the rate; a shotgun shot is a volley of four pellets.

struct CadenceCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    FighterID kind;
    int perMinute;
    int attackFrames;
    int firstShotFrame;  // counted from the first attacking frame, 1-based; 0: never
    int shots;           // shots (volleys for the shotgun) in attackFrames
};

// Takes the parameter interface alone because BattleTest already derives from the gtest base
// class; TestWithParam would bring in a second one.
class GunCadenceTest : public BattleTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(GunCadenceTest, FiresOneFullIntervalAfterResetThenEveryInterval) {
    const CadenceCase& c = GetParam();
    GunRig rig(c.kind, c.kind == FighterID::Gatlinggun_Soldier ? 3 : 1);
    InitKind(rig, c.kind, c.perMinute);
    // Read just before attacking, so a shot on the first attacking frame has a difference of 1.
    long long start = engine::Time::FrameCount();
    rig.Attack(c.attackFrames);
    // A volley begun on frame 320 sends its last pellet 12 frames later, within these 20.
    Step(20);  // lets a volley begun on the last frame finish

    const int bulletsPerShot = c.kind == FighterID::Shotgun_Soldier ? ShotgunController::PelletsPerVolley : 1;
    ASSERT_EQ(ShotRecorder::shots.size(), static_cast<std::size_t>(c.shots * bulletsPerShot));
    // With no shots the list is empty and has no front element to read.
    if (c.shots > 0) {
        EXPECT_EQ(ShotRecorder::shots.front().frame - start, c.firstShotFrame);
    }
}

// The interval is 60 / rate seconds, times 64 frames: 240 per minute gives 0.25 s, 16 frames, and
// 320 / 16 = 20 shots. Where the interval divides 320, the last shot falls on the very last frame,
// so firing even one frame late loses a shot and fails the case.
INSTANTIATE_TEST_SUITE_P(
    Guns, GunCadenceTest,
    ::testing::Values(CadenceCase{"Handgun60PerMinute", FighterID::Hangun_Soldier, 60, 320, 64, 5},
                      CadenceCase{"Rifle120PerMinute", FighterID::Rifle_Soldier, 120, 320, 32, 10},
                      CadenceCase{"Machinegun240PerMinute", FighterID::Machinegun_Soldier, 240, 320, 16, 20},
                      CadenceCase{"Gatling480PerMinute", FighterID::Gatlinggun_Soldier, 480, 320, 8, 40},
                      // 0.4 s is 25.6 frames: the overshoot is dropped, so every interval is 26 frames.
                      CadenceCase{"Handgun150RoundsUpToWholeFrames", FighterID::Hangun_Soldier, 150, 320, 26,
                                  12},
                      CadenceCase{"Shotgun60VolleysOfFour", FighterID::Shotgun_Soldier, 60, 320, 64, 5},
                      CadenceCase{"RateZeroNeverFires", FighterID::Rifle_Soldier, 0, 640, 0, 0}),
    [](const ::testing::TestParamInfo<CadenceCase>& info) { return std::string(info.param.name); });

TEST_F(BattleTest, GunResetPutsOneFullIntervalBackBeforeTheNextShot) {
    GunRig rig(FighterID::Hangun_Soldier);
    InitKind(rig, FighterID::Hangun_Soldier, 120);  // 32 frames
    EXPECT_EQ(rig.Attack(40), 1u);                  // shot at 32, 8 frames into the next interval
    rig.gun->GunReset();                            // the soldier walked off
    Step(100);                                      // walking: the timer does not run
    long long start = engine::Time::FrameCount();
    // Without the reset the 8 frames already counted would remain, and a shot would come after 24
    // frames, inside these 31.
    EXPECT_EQ(rig.Attack(31), 0u);
    EXPECT_EQ(rig.Attack(1), 1u);
    EXPECT_EQ(ShotRecorder::shots.back().frame - start, 32);
}

TEST_F(BattleTest, GunHandedAnotherKindsRecordIsRefusedAndStaysSilent) {
    // The capture must exist before Init, which is where the error is logged.
    engine::LogCapture log;
    GunRig rig(FighterID::Hangun_Soldier);
    rig.Init(BulletParams<RifleParams>(600));
    EXPECT_TRUE(log.Contains("not HandgunParams", engine::LogLevel::Error));
    // At 600 per minute a shot takes 6.4 frames, rounded up to 7, so an accepted record would give
    // 28 shots in this time.
    EXPECT_EQ(rig.Attack(200), 0u);
}

// ---------------------------------------------------------------------------------------------
// Spread: r in [-a/300, a/300] on the world x axis, the bullet along f + normalize(f + (r, 0, 0)),
// so its angle off the muzzle axis is at most atan(a/300) / 2.

struct SpreadCase {
    const char* name;
    float accuracy;
    // Cases with a spread keep y at 0. Normalising a tilted direction after the sideways draw
    // would change its y as well and fail the check on d.y.
    glm::vec3 muzzleForward;
    float maxAngle;  // radians
};

class GunSpreadTest : public BattleTest, public ::testing::WithParamInterface<SpreadCase> {};

// Here a is 100 minus the accuracy. Accuracy 50 gives a / 300 = 1/6, whose arctangent is 0.165, so
// the bullet may be at most 0.083 radians off. The halving comes from adding the unit vector f to
// the unit drawn direction, which points midway between them.
TEST_P(GunSpreadTest, DirectionsStayWithinTheBoundAndUseItWhole) {
    const SpreadCase& c = GetParam();
    glm::vec3 f = glm::normalize(c.muzzleForward);
    float widest = 0;
    for (int i = 0; i < 2000; i++) {
        glm::vec3 d = GunController::SpreadDirection(f, c.accuracy);
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
        // Rounding can push the dot product of two unit vectors just above 1, where acos returns
        // NaN and the bound check would fail.
        float angle = std::acos(std::fmin(1.0f, glm::dot(d, f)));
        ASSERT_LE(angle, c.maxAngle + 1e-5f);
        widest = std::fmax(widest, angle);
        // The spread only ever moves along world x.
        ASSERT_NEAR(d.y, f.y, 1e-6f);
    }
    // The upper bound alone would also pass for a gun that spreads too little, so 2000 draws must
    // reach 95% of it. A zero bound needs its own branch, since nothing can be both zero and
    // greater than zero.
    if (c.maxAngle == 0)
        EXPECT_EQ(widest, 0.0f);
    else
        EXPECT_GT(widest, c.maxAngle * 0.95f);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, GunSpreadTest,
    ::testing::Values(SpreadCase{"Accuracy50", 50, {0, 0, 1}, std::atan(50.0f / 300.0f) / 2},
                      SpreadCase{"Accuracy0", 0, {0, 0, 1}, std::atan(100.0f / 300.0f) / 2},
                      SpreadCase{
                          "AccuracyNegativeCountsAsZero", -40, {0, 0, 1}, std::atan(140.0f / 300.0f) / 2},
                      SpreadCase{"Accuracy99", 99, {0, 0, -1}, std::atan(1.0f / 300.0f) / 2},
                      SpreadCase{"Accuracy100IsExact", 100, {0.3f, 0.2f, 1}, 0},
                      SpreadCase{"Accuracy150IsExact", 150, {0, 0, 1}, 0},
                      // Along world x the sideways draw only lengthens the direction.
                      SpreadCase{"MuzzleAlongWorldXHasNoSpread", 0, {1, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

TEST_F(BattleTest, PerfectAccuracyBulletsLeaveAlongTheMuzzleFromTheMuzzle) {
    GunRig rig(FighterID::Rifle_Soldier);
    // Turned away from the world axes, so a direction taken in the wrong space would show.
    rig.soldierObject->GetTransform().SetEulerAngles({0, 30, 0});
    InitKind(rig, FighterID::Rifle_Soldier, 960, 100);  // 4 frames
    ASSERT_EQ(rig.Attack(60), 15u);
    for (const ShotRecorder::Shot& shot : ShotRecorder::shots) {
        EXPECT_NEAR(glm::distance(shot.forward, rig.muzzles[0]->GetTransform().Forward()), 0.0f, 1e-5f);
    }
    // The first bullet starts at the muzzle of the gun at rest (the later ones from the kicked-back gun).
    Step(10);
    // The ten idle frames let the last kick run out, so the muzzle is back where it was when the
    // first bullet left.
    EXPECT_NEAR(glm::distance(ShotRecorder::shots[0].position, rig.muzzles[0]->GetTransform().Position()),
                0.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Shotgun volleys.

TEST_F(BattleTest, ShotgunVolleyFiresFourPelletsEvenWhenTheSoldierStopsAttacking) {
    GunRig rig(FighterID::Shotgun_Soldier);
    // Accuracy 20 leaves a real spread, without which the pellets could not differ in direction.
    InitKind(rig, FighterID::Shotgun_Soldier, 60, 20);
    glm::vec3 rest = rig.gunObject->GetTransform().localPosition;
    ASSERT_EQ(rig.Attack(64), 1u);  // the volley's first pellet
    rig.gun->GunReset();            // the target walked out of range at once
    // The reset must not cancel the kick: the gun is still about 0.2 behind its rest position
    // while the volley goes on.
    EXPECT_LT(rig.gunObject->GetTransform().localPosition.z, rest.z - 0.19f);
    // The remaining pellets leave 4, 8 and 12 frames after the first, which leaves 8 frames for
    // the last kick to end.
    Step(20);
    ASSERT_EQ(ShotRecorder::shots.size(), 4u);
    // 0.05 s is 3.2 frames: each pellet waits 4 frames; each has its own spread draw.
    for (int i = 1; i < 4; i++) EXPECT_EQ(ShotRecorder::shots[i].frame - ShotRecorder::shots[i - 1].frame, 4);
    EXPECT_NE(ShotRecorder::shots[0].forward, ShotRecorder::shots[1].forward);
    EXPECT_EQ(rig.gunObject->GetTransform().localPosition, rest);
}

TEST_F(BattleTest, VolleyCutShortByDeathLeavesTheGunAtRestOnItsNextLife) {
    GunRig rig(FighterID::Shotgun_Soldier);
    InitKind(rig, FighterID::Shotgun_Soldier, 60);
    glm::vec3 rest = rig.gunObject->GetTransform().localPosition;
    rig.Attack(64);
    // Stops short of the second pellet, due 4 frames after the first, so exactly one shot is on
    // record.
    Step(2);
    rig.soldierObject->SetActive(false);  // died mid-volley: the routine stops with the gun kicked back
    Step(20);
    EXPECT_EQ(ShotRecorder::shots.size(), 1u);
    rig.soldierObject->SetActive(true);
    InitKind(rig, FighterID::Shotgun_Soldier, 60);
    // Compared only after the new life's Init, so the test does not say whether reactivation or
    // Init puts the gun back.
    EXPECT_EQ(rig.gunObject->GetTransform().localPosition, rest);
}

TEST_F(BattleTest, OverlappingRecoilsNeverPushTheGunBackForGood) {
    GunRig rig(FighterID::Machinegun_Soldier);
    InitKind(rig, FighterID::Machinegun_Soldier, 1920);  // 2 frames apart, the kick lasts 5
    glm::vec3 rest = rig.gunObject->GetTransform().localPosition;
    ASSERT_EQ(rig.Attack(40), 20u);
    // The 20th shot falls on frame 40, so the gun is read at full kick. It must be one recoil
    // distance back, not the sum of the kicks still running.
    EXPECT_NEAR(rig.gunObject->GetTransform().localPosition.z, rest.z - FireRateGunController::RecoilDistance,
                1e-6f);
    Step(10);
    EXPECT_EQ(rig.gunObject->GetTransform().localPosition, rest);
}

// ---------------------------------------------------------------------------------------------
// Gatling gun.

TEST_F(BattleTest, GatlingFiresFromItsBarrelsInTurnAndKeepsTheIndexAcrossLives) {
    GunRig rig(FighterID::Gatlinggun_Soldier, 3);
    auto* gatling = static_cast<GatlinggunController*>(rig.gun);
    InitKind(rig, FighterID::Gatlinggun_Soldier, 480);  // 8 frames
    std::vector<int> next;
    // Nothing resets the timer between rounds, so each 8 frames end exactly on a shot.
    for (int shot = 0; shot < 4; shot++) {
        ASSERT_EQ(rig.Attack(8), 1u);
        next.push_back(gatling->MuzzleIndex());
    }
    // The index names the barrel that fires next, so it is 1 after the first shot and wraps to 0
    // after the third.
    EXPECT_EQ(next, (std::vector<int>{1, 2, 0, 1}));
    InitKind(rig, FighterID::Gatlinggun_Soldier, 480);  // reused by a new life
    EXPECT_EQ(gatling->MuzzleIndex(), 1);
}

TEST_F(BattleTest, GatlingBarrelsSpinOnEveryAttackingFrameOnly) {
    GunRig rig(FighterID::Gatlinggun_Soldier, 3);
    InitKind(rig, FighterID::Gatlinggun_Soldier, 0);  // never fires, still spins
    rig.Attack(32);                                   // half a second: 50 degrees
    // Half a second without attacking; a spin that ran on regardless would reach 100 degrees.
    Step(32);
    glm::vec3 euler = glm::degrees(glm::eulerAngles(rig.gunObject->GetTransform().localRotation));
    EXPECT_NEAR(euler.z, 50.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Flamethrower: FuelAmount seconds of flame with a tick every 0.2 s, then FuelAmount / FuelRecover
// seconds of attacking frames to refill.

struct FuelCase {
    // Burning takes FuelAmount * 64 frames and refilling FuelAmount / FuelRecover * 64. Ticks are
    // the whole 13-frame steps in the burn: 2 s of fuel is 128 frames and 9 ticks, and at 0.5 per
    // second it refills in 4 s, 256 frames.
    const char* name;
    float fuelAmount;
    float fuelRecover;
    int burnFrames;    // attacking frames until the tank is empty
    int ticks;         // damage ticks meanwhile
    int refillFrames;  // attacking frames until it is full again
};

class FlamethrowerFuelTest : public BattleTest, public ::testing::WithParamInterface<FuelCase> {};

TEST_P(FlamethrowerFuelTest, BurnsTicksRefillsAndBurnsAgain) {
    const FuelCase& c = GetParam();
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0.3f, 1.1f, 3.0f});
    // Stands between the gun and the enemy, so a flame that ignored sides would hit it as well.
    DummyFighter* friendInFlame = Dummy(FighterType::Player_Fighter, {0.3f, 1.1f, 2.0f});
    GunRig rig(FighterID::Flamethrower_Soldier, 2);
    FlamethrowerParams params;
    params.DamageAmount = 2;
    params.RangeAmount = 5;
    params.FuelAmount = c.fuelAmount;
    params.FuelRecover = c.fuelRecover;
    rig.Init(params);
    auto* flamethrower = static_cast<FlamethrowerController*>(rig.gun);

    // Stopping one frame early and then adding a single frame pins the change to an exact frame;
    // the refill below is checked the same way.
    rig.Attack(c.burnFrames - 1);
    EXPECT_FALSE(flamethrower->IsRecovering());
    EXPECT_TRUE(rig.muzzles[0]->IsEmitting());
    rig.Attack(1);
    EXPECT_TRUE(flamethrower->IsRecovering());
    EXPECT_FALSE(rig.muzzles[0]->IsEmitting());
    EXPECT_EQ(flamethrower->CurrentFuel(), 0.0f);
    // Comparing whole lists checks the number of ticks and the damage of each at once.
    EXPECT_EQ(target->damageTaken, std::vector<float>(c.ticks, 2.0f));
    EXPECT_TRUE(friendInFlame->damageTaken.empty());

    // Losing the target neither refills nor ends the refilling.
    rig.gun->GunReset();
    // Long enough for two of the cases to refill completely if idle frames counted; in the third
    // the fuel would at least be above 0.
    Step(200);
    EXPECT_TRUE(flamethrower->IsRecovering());
    EXPECT_EQ(flamethrower->CurrentFuel(), 0.0f);

    rig.Attack(c.refillFrames - 1);
    EXPECT_TRUE(flamethrower->IsRecovering());
    rig.Attack(1);
    EXPECT_FALSE(flamethrower->IsRecovering());
    EXPECT_EQ(flamethrower->CurrentFuel(), c.fuelAmount);
    EXPECT_EQ(target->damageTaken.size(), static_cast<std::size_t>(c.ticks));  // no flame while refilling
    rig.Attack(1);
    EXPECT_TRUE(rig.muzzles[0]->IsEmitting());
}

INSTANTIATE_TEST_SUITE_P(Guns, FlamethrowerFuelTest,
                         // 0.2 s is 12.8 frames: ticks come every 13 frames.
                         ::testing::Values(FuelCase{"OneSecondRefilledInHalf", 1.0f, 2.0f, 64, 4, 32},
                                           FuelCase{"HalfSecondRefilledInHalf", 0.5f, 1.0f, 32, 2, 32},
                                           FuelCase{"TwoSecondsRefilledInFour", 2.0f, 0.5f, 128, 9, 256}),
                         [](const ::testing::TestParamInfo<FuelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BattleTest, FlamethrowerWaitsOneTickAfterResetAndSetsFlameSpeedsFromItsReach) {
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0.3f, 1.1f, 3.0f});
    GunRig rig(FighterID::Flamethrower_Soldier, 3);
    FlamethrowerParams params;
    params.DamageAmount = 1;
    params.RangeAmount = 5;  // 41.67 and 16.67
    // Lasts 640 frames, so the tank cannot run dry in the 25 attacking frames of this test.
    params.FuelAmount = 10;
    params.FuelRecover = 1;
    rig.Init(params);
    rig.Attack(12);
    EXPECT_TRUE(target->damageTaken.empty());
    rig.Attack(1);
    EXPECT_EQ(target->damageTaken.size(), 1u);
    // The first muzzle carries the main flame and the others the side flames, with 41.67 rounded
    // to 42 and 16.67 to 17.
    EXPECT_EQ(rig.muzzles[0]->main.startSpeed, 42.0f);
    EXPECT_EQ(rig.muzzles[1]->main.startSpeed, 17.0f);
    EXPECT_EQ(rig.muzzles[2]->main.startSpeed, 17.0f);
    rig.gun->GunReset();
    EXPECT_FALSE(rig.muzzles[0]->IsEmitting());
    // A timer that had kept running would not show here, but one left due would: after the reset
    // another full 13 frames are needed, so 12 bring no second tick.
    rig.Attack(12);
    EXPECT_EQ(target->damageTaken.size(), 1u);
}

struct FlameSpeedCase {
    float range;
    float mainSpeed;
    float sideSpeed;
};

class FlameSpeedTest : public ::testing::TestWithParam<FlameSpeedCase> {};

// Expects 12.5 to become 12, 2.5 to become 2 and 7.5 to become 8. Rounding halves away from zero,
// as std::round does, would give 13 and 3 for the first two.
TEST_P(FlameSpeedTest, SpeedsRoundHalvesToEven) {
    EXPECT_EQ(FlamethrowerController::MainFlameSpeed(GetParam().range), GetParam().mainSpeed);
    EXPECT_EQ(FlamethrowerController::SideFlameSpeed(GetParam().range), GetParam().sideSpeed);
}

INSTANTIATE_TEST_SUITE_P(Guns, FlameSpeedTest,
                         // 1.5: 12.5 and 5; 0.75: 6.25 and 2.5; 2.25: 18.75 and 7.5.
                         ::testing::Values(FlameSpeedCase{3, 25, 10}, FlameSpeedCase{1.5f, 12, 5},
                                           FlameSpeedCase{0.75f, 6, 2}, FlameSpeedCase{2.25f, 19, 8}),
                         [](const ::testing::TestParamInfo<FlameSpeedCase>& info) {
                             // Named by index because a range such as 1.5 contains a dot, which
                             // gtest does not allow in a test name.
                             return "Range" + std::to_string(info.index);
                         });

}  // namespace
