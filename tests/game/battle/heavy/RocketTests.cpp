/*
 * Rockets from the fixture's pool are driven through their flight: an arc to a fixed point on the
 * ground or a homing chase, then a burst that deals the damage, stays a while and frees the
 * object. Most tests start a rocket with Launch, advance whole frames with Step and compare its
 * state and the damage the dummies recorded. The launcher and soldier tests let a real fighter
 * fire instead, and watch a rocket that NextRocket set aside beforehand. Since the arc moves one
 * point a frame, the frame counts are exact, and it matters whether a target changes before or
 * after the launch.
 */
#include "HeavyTestSupport.h"

#include <glm/geometric.hpp>

#include "battle/fighters/soldiers/RocketSoldierController.h"
#include "battle/fighters/vehicles/NuclearVehicleController.h"
#include "battle/fighters/vehicles/RocketVehicleController.h"
#include "battle/weapons/RocketBulletController.h"
#include "engine/ParticleSystem.h"

namespace Varnholt::HeavyTest {
namespace {

using Flight = RocketBulletController::Flight;

// Launch involves no fighter, so a test picks side, target, damage and radius itself. Its
// defaults, radius 3 and damage 10, are what several expected values rest on.
class RocketTest : public HeavyFixture {
protected:
    RocketBulletController* Launch(glm::vec3 from, engine::Transform* target, float radius = 3,
                                   BulletType side = BulletType::Player_Bullet, float damage = 10) {
        RocketBulletController* rocket =
            pool->GetRocketBulletController(RocketBulletType::Rocket_Vehicle_Bullet);
        // The position has to be set before OnInit, which lays the arc from where the rocket
        // stands: launched at (0, 1, 0), that is the first arc point.
        rocket->GetTransform().SetPosition(from);
        rocket->Owner().SetActive(true);
        rocket->OnInit(side, target, damage, radius);
        return rocket;
    }
    // The rocket of that kind the next launch takes from the pool.
    RocketBulletController* NextRocket(RocketBulletType type) {
        // Taking a rocket and leaving it inactive keeps it free, so the next request for that type
        // is handed the same object. The caller can then watch it before anything is fired;
        // another request for the type in between would use it up.
        RocketBulletController* rocket = pool->GetRocketBulletController(type);
        rocket->Owner().SetActive(false);
        return rocket;
    }
    // Gives false when maxFrames pass without a burst, so a rocket that never explodes fails the
    // caller's check instead of hanging the test.
    static bool StepUntilExploded(RocketBulletController* rocket, int maxFrames) {
        return engine::Runtime::StepUntil([rocket] { return rocket->CurrentFlight() == Flight::Exploded; },
                                          maxFrames, Frame);
    }
};

struct FlightCase {
    const char* name;
    float targetHeight;
    Flight flight;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class RocketFlightChoice : public RocketTest, public ::testing::WithParamInterface<FlightCase> {};

// OnInit chooses the flight at once, so no frame is stepped here. The bound is strict: a target at
// exactly 1 gets the arc, one at 1.01 is homed at.
TEST_P(RocketFlightChoice, TargetsAboveHeightOneAreHomedAt) {
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0, GetParam().targetHeight, 20});
    RocketBulletController* rocket = Launch({0, 1, 0}, &target->GetTransform());
    EXPECT_EQ(rocket->CurrentFlight(), GetParam().flight);
}

INSTANTIATE_TEST_SUITE_P(Heights, RocketFlightChoice,
                         ::testing::Values(FlightCase{"OnTheGround", 0.0f, Flight::Arc},
                                           FlightCase{"ExactlyOne", 1.0f, Flight::Arc},
                                           FlightCase{"JustAboveOne", 1.01f, Flight::Homing},
                                           FlightCase{"HoveringDrone", 7.0f, Flight::Homing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketTest, ArcEndsOnTheGroundBelowTheTargetOneFrameAfterItsLastPoint) {
    // At 0.9 the target is low enough for the arc yet off the ground, which shows that the last
    // point is put at height 0 and not at the target's own height.
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {4, 0.9f, 20});
    RocketBulletController* rocket = Launch({0, 1, 0}, &target->GetTransform());
    // The 41 points have indices 0 to 40. The rocket starts at index 0 and moves on by one a
    // frame, so 40 frames bring it to the last point, and the burst follows in frame 41.
    ASSERT_EQ(rocket->ArcPoints().size(), 41u);
    EXPECT_EQ(rocket->ArcPoints().front(), glm::vec3(0, 1, 0));
    EXPECT_EQ(rocket->ArcPoints().back(), glm::vec3(4, 0, 20));
    // The middle point is raised: the arc peaks above both ends.
    EXPECT_GT(rocket->ArcPoints()[20].y, 3.0f);

    target->GetTransform().SetPosition({-10, 0, 30});  // moving meanwhile changes nothing
    Step(40);
    EXPECT_EQ(rocket->ArcIndex(), 40);
    EXPECT_EQ(rocket->Position(), glm::vec3(4, 0, 20));
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Arc);
    Step(1);
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Exploded);
    // The target now stands about 17 from the arc's end (14 across, 10 along), well outside the
    // radius of 3, so the burst does not reach it.
    EXPECT_TRUE(target->damageTaken.empty());

    // After the burst the object stays active for ExplodeSeconds before it is freed; the extra
    // frame covers the one in which that wait runs out.
    Step(Frames(RocketBulletController::ExplodeSeconds) + 1);
    EXPECT_FALSE(rocket->Owner().ActiveSelf());
}

TEST_F(RocketTest, PausedArcHoldsAndKillsNothing) {
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0, 0, 20});
    RocketBulletController* rocket = Launch({0, 1, 0}, &target->GetTransform());
    Step(10);
    glm::vec3 held = rocket->Position();
    // Frames go on at time scale 0. An arc that counted frames without looking at the time scale
    // would reach its end within these 200 and hurt the target.
    engine::Time::SetTimeScale(0);
    Step(200);
    EXPECT_EQ(rocket->ArcIndex(), 10);
    EXPECT_EQ(rocket->Position(), held);
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Arc);
    EXPECT_TRUE(target->damageTaken.empty());
    engine::Time::SetTimeScale(1);
    // Ten points were passed before the pause: 30 more frames reach index 40 and one more brings
    // the burst, 41 moving frames in all, the same as without a pause.
    Step(31);
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Exploded);
    EXPECT_EQ(target->damageTaken, std::vector<float>{10});
}

struct BlastCase {
    const char* name;
    BulletType side;
};
void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << c.name;
}

class RocketBlast : public RocketTest, public ::testing::WithParamInterface<BlastCase> {};

// The blast, 3 across, hurts the shooter's foes within it with the full damage, in three dimensions
// from the arc's end on the ground, and never the shooter's own side.
TEST_P(RocketBlast, HurtsFoesWithinItsRadiusOnly) {
    const BulletType side = GetParam().side;
    // The cast relies on BulletType and FighterType giving the same number to the same side; if
    // either enum were reordered, foes and friends would be swapped here.
    const FighterType own = static_cast<FighterType>(side);
    const FighterType foe =
        own == FighterType::Player_Fighter ? FighterType::Enemy_Fighter : FighterType::Player_Fighter;
    DummyFighter* target = Dummy(foe, {0, 0, 20});
    DummyFighter* near = Dummy(foe, {2.9f, 0, 20});
    DummyFighter* raised = Dummy(foe, {0, 2.9f, 20});
    // The arc ends at (0, 0, 20), so this foe is 3.1 away, just past the radius, while the near
    // and raised ones are 2.9 away.
    DummyFighter* far = Dummy(foe, {0, 0, 23.1f});
    DummyFighter* high = Dummy(foe, {2.2f, 2.2f, 20});  // 3.11 away, though within 3 on the ground
    DummyFighter* friendly = Dummy(own, {1, 0, 20});

    RocketBulletController* rocket = Launch({0, 1, 0}, &target->GetTransform(), 3, side, 25);
    // An arc needs 41 frames from launch to burst, so 60 leave some room.
    ASSERT_TRUE(StepUntilExploded(rocket, 60));
    EXPECT_EQ(target->damageTaken, std::vector<float>{25});
    EXPECT_EQ(near->damageTaken, std::vector<float>{25});
    EXPECT_EQ(raised->damageTaken, std::vector<float>{25});
    EXPECT_TRUE(far->damageTaken.empty());
    EXPECT_TRUE(high->damageTaken.empty());
    EXPECT_TRUE(friendly->damageTaken.empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, RocketBlast,
                         ::testing::Values(BlastCase{"PlayerRocket", BulletType::Player_Bullet},
                                           BlastCase{"EnemyRocket", BulletType::Enemy_Bullet}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketTest, HomingRocketChasesAHoveringTargetAndBlowsUpOnContact) {
    DummyFighter* drone = Dummy(FighterType::Enemy_Fighter, {6, 7, 12}, FighterID::Drone_Vehicle);
    // Radius 1 instead of 3, so that the rocket must really come close to the drone before its
    // blast can hurt it.
    RocketBulletController* rocket = Launch({0, 1, 0}, &drone->GetTransform(), 1);
    ASSERT_EQ(rocket->CurrentFlight(), Flight::Homing);
    ASSERT_TRUE(StepUntilExploded(rocket, Frames(3)));
    EXPECT_LT(glm::distance(rocket->Position(), drone->Position()), 1.0f);
    EXPECT_EQ(drone->damageTaken, std::vector<float>{10});
}

TEST_F(RocketTest, HomingRocketEndsWhenItsTargetIsGone) {
    DummyFighter* drone = Dummy(FighterType::Enemy_Fighter, {0, 7, 40}, FighterID::Drone_Vehicle);
    RocketBulletController* rocket = Launch({0, 1, 0}, &drone->GetTransform());
    Step(10);
    ASSERT_EQ(rocket->CurrentFlight(), Flight::Homing);
    // The drone's object is inactive but not destroyed, so its position can still be read for the
    // distance below.
    drone->Owner().SetActive(false);
    ASSERT_TRUE(StepUntilExploded(rocket, 3));
    // The rocket started some 40 away. Being still more than 20 off shows that it burst in the air
    // and did not fly on to the drone's last position.
    EXPECT_GT(glm::distance(rocket->Position(), drone->Position()), 20.0f);

    // A target freed and brought back in the same instance is another fighter: no chase either.
    DummyFighter* second = Dummy(FighterType::Enemy_Fighter, {0, 7, 40}, FighterID::Drone_Vehicle);
    RocketBulletController* again = Launch({0, 1, 0}, &second->GetTransform());
    Step(5);
    // Address and active state end up as they were; what differs is the new life begun by OnInit.
    // A rocket that compared just the pointer or ActiveSelf would go on chasing.
    second->Owner().SetActive(false);
    second->Owner().SetActive(true);
    second->OnInit();
    EXPECT_TRUE(StepUntilExploded(again, 3));
}

TEST_F(RocketTest, HomingRocketThatMeetsNothingGivesUpAtItsFlightLimit) {
    // A bare object with no fighter on it: height 5 makes the rocket home at it, and at 5000 away
    // it is not reached before the time limit.
    engine::GameObject* mark = engine::GameObject::Create("FarAway");
    mark->GetTransform().SetPosition({0, 5, 5000});
    RocketBulletController* rocket = Launch({0, 1, 0}, &mark->GetTransform());
    // The two waits bracket the limit: still homing 0.1 s before it, burst by about 0.1 s after
    // it.
    Step(Frames(RocketBulletController::HomingLimitSeconds - 0.1f));
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Homing);
    EXPECT_TRUE(StepUntilExploded(rocket, Frames(0.2f)));
}

// A target that is no fighter is held by its object's handle: once it is destroyed and freed the
// chase ends where the rocket is, and nothing reads the freed object.
TEST_F(RocketTest, HomingRocketAtAnObjectThatIsDestroyedEndsTheChase) {
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->GetTransform().SetPosition({0, 5, 40});
    RocketBulletController* rocket = Launch({0, 1, 0}, &mark->GetTransform());
    Step(5);
    ASSERT_EQ(rocket->CurrentFlight(), Flight::Homing);
    engine::Destroy(mark);
    EXPECT_TRUE(StepUntilExploded(rocket, 3));
    // The mark stood at z 40, so a burst before z 20 means the chase stopped soon after the object
    // went.
    EXPECT_LT(rocket->Position().z, 20.0f);
}

// A target that died since the shooter's last search still gets the arc, to the spot where it fell,
// whatever its height there: there is nothing left to home at.
TEST_F(RocketTest, RocketAtATargetAlreadyDeadFliesTheArcToItsLastSpot) {
    // Height 7 would mean homing for a live target. Here the target is inactive before the launch,
    // so both rounds take the arc, and both end at height 0.
    for (float height : {0.0f, 7.0f}) {
        SCOPED_TRACE(height);
        DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {4, height, 20});
        target->Owner().SetActive(false);
        RocketBulletController* rocket = Launch({0, 1, 0}, &target->GetTransform());
        ASSERT_EQ(rocket->CurrentFlight(), Flight::Arc);
        ASSERT_EQ(rocket->ArcPoints().size(), 41u);
        EXPECT_EQ(rocket->ArcPoints().back(), glm::vec3(4, 0, 20));
        Step(41);
        EXPECT_EQ(rocket->CurrentFlight(), Flight::Exploded);
        EXPECT_EQ(rocket->Position(), glm::vec3(4, 0, 20));
        // Lets the burst run out, so that the first round's rocket is freed before the next round
        // launches.
        Step(Frames(RocketBulletController::ExplodeSeconds) + 1);
    }
}

// The rocket type must be the one this launcher fires: NextRocket sets a rocket aside by type, and
// with a wrong pairing the watched one would never leave the pool.
struct LauncherCase {
    const char* name;
    std::string fighterName;
    RocketBulletType rocket;
};
void PrintTo(const LauncherCase& c, std::ostream* os) {
    *os << c.name;
}

class RocketAtDeadTarget : public RocketTest, public ::testing::WithParamInterface<LauncherCase> {};

// A launcher keeps its target until its next search; a rocket it fires at one that died meanwhile
// flies to where the target fell instead of bursting at the muzzle.
TEST_P(RocketAtDeadTarget, LauncherRocketArcsToWhereTheTargetFell) {
    const LauncherCase& c = GetParam();
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 8});
    FighterController* launcher =
        BringIn<FighterController>(c.fighterName, FighterType::Player_Fighter, {0, 0, 0});
    ASSERT_NE(launcher, nullptr);
    // Each vehicle keeps its settings in its own parameter object, so the concrete type decides
    // which is changed. 6000 a minute is 100 a second, more than the 64 frames in a second, so
    // another rocket is due by the next frame.
    if (auto* rocketLauncher = dynamic_cast<RocketVehicleController*>(launcher)) {
        rocketLauncher->rocketParams.SetRangeAmount(50);
        rocketLauncher->rocketParams.SetRocketPerMinute(6000);  // a rocket every frame
    } else if (auto* nuclear = dynamic_cast<NuclearVehicleController*>(launcher)) {
        nuclear->nuclearParams.SetRangeAmount(50);
        nuclear->nuclearParams.SetRocketPerMinute(6000);
    }
    launcher->AttackTarget();  // searches and fires at once
    // The order matters: AttackTarget has found the foe alive and fired a first rocket, then the
    // foe dies, then a free rocket is set aside, and the single frame below fires that one at the
    // target still held.
    foe->Owner().SetActive(false);
    RocketBulletController* rocket = NextRocket(c.rocket);
    Step(1);
    ASSERT_EQ(rocket->CurrentFlight(), Flight::Arc);
    EXPECT_EQ(rocket->ArcPoints().back(), glm::vec3(0, 0, 8));
    Step(41);
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Exploded);
    EXPECT_EQ(rocket->Position(), glm::vec3(0, 0, 8));
}

INSTANTIATE_TEST_SUITE_P(Launchers, RocketAtDeadTarget,
                         ::testing::Values(LauncherCase{"RocketLauncher", "Player_Rocket_Vehicle_0",
                                                        RocketBulletType::Rocket_Vehicle_Bullet},
                                           LauncherCase{"NuclearLauncher", "Player_Nuclear_Vehicle_0",
                                                        RocketBulletType::Nuclear_Vehicle_Bullet}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rocket soldier, at its asset's slow rate: its foe is alive only in the frames of its searches
// (every 33rd frame from the first), so the rocket leaves while the soldier still holds a dead target.
TEST_F(RocketTest, RocketSoldierRocketArcsToWhereTheTargetFell) {
    const std::string name = "Player_Rocket_Soldier_0";
    // Both the builder's registration and the pool's entry must be in place before BringIn asks
    // for the soldier by this name.
    engine::Templates::Register("Test/" + name, [name](engine::GameObject& root) {
        FighterTemplates::BuildGunSoldier(root, FighterID::Rocket_Soldier, name, FighterType::Player_Fighter,
                                          GunSoldierTemplateSettings());
    });
    pool->templates.AddFighter(FighterPool::Soldier, "Test/" + name, name, FighterType::Player_Fighter);
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 8});
    foe->Owner().SetActive(false);
    auto* soldier = BringIn<RocketSoldierController>(name, FighterType::Player_Fighter, {0, 0, 0});
    ASSERT_NE(soldier, nullptr);
    // Set aside before the attack begins, so that the soldier's first shot takes it and the loop
    // can end when it leaves Idle. The 10 s cap ends the loop if no shot comes.
    RocketBulletController* rocket = NextRocket(RocketBulletType::Soldier_Bullet);
    soldier->AttackTarget();
    for (int frame = 1; frame <= Frames(10) && rocket->CurrentFlight() == Flight::Idle; frame++) {
        bool search = frame % 33 == 1;
        if (search) {
            // The foe is revived before the step, so the search inside that step finds a live
            // fighter, and freed again after it. In the 32 frames between searches the soldier
            // holds a dead target.
            foe->Owner().SetActive(true);
            foe->OnInit();
        }
        Step(1);
        if (search) {
            // Also guards the rhythm assumed above, frames 1, 34, 67 and so on: if the search
            // interval changed, this would fail and print the frame.
            EXPECT_EQ(soldier->Target(), foe) << frame;
        }
        foe->Owner().SetActive(false);
    }
    ASSERT_EQ(rocket->CurrentFlight(), Flight::Arc);
    EXPECT_EQ(rocket->ArcPoints().back(), glm::vec3(0, 0, 8));
}

TEST_F(RocketTest, RocketWithoutTargetBlowsUpWhereItIs) {
    RocketBulletController* rocket = Launch({3, 1, 3}, nullptr);
    // With a null target the burst happens inside OnInit, so it shows before any frame has run.
    EXPECT_EQ(rocket->CurrentFlight(), Flight::Exploded);
    EXPECT_EQ(rocket->Position(), glm::vec3(3, 1, 3));
}

// The expected numbers follow from the radius r, taken as 0 when negative: 15r particles, a shape
// radius of r or r/3, a flash of 2 + r by 2 + r by 5r, and a ring of 4r by 4r by 2r. Radius 3
// gives 45 particles, shapes of 3 and 1, a flash of (5, 5, 15) and a ring of (12, 12, 6).
struct ScaleCase {
    const char* name;
    float radius;
    int burst;
    float wideShape, narrowShape;
    glm::vec3 flash, ring;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class RocketBlastScale : public RocketTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RocketBlastScale, PartsFollowTheRadius) {
    const ScaleCase& c = GetParam();
    RocketBulletController* rocket = pool->GetRocketBulletController(RocketBulletType::Soldier_Bullet);
    ASSERT_EQ(rocket->explodeEffects.size(), 7u);
    RocketBulletController::ScaleExplodeEffects(rocket->explodeEffects, c.radius);
    const auto& e = rocket->explodeEffects;
    // The parts are told apart by their place in the list: 1 and 2 have the wide shape, 3 and 4
    // the narrow one, 5 is the flash and 6 the ring. Reordering the effects in the template would
    // scale the wrong parts.
    for (int k : {1, 2, 3, 4}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(e[k]->emission.GetBurst(0).count, c.burst);
        EXPECT_FLOAT_EQ(e[k]->shape.radius, k <= 2 ? c.wideShape : c.narrowShape);
    }
    EXPECT_EQ(glm::vec3(e[5]->main.startSizeX, e[5]->main.startSizeY, e[5]->main.startSizeZ), c.flash);
    EXPECT_EQ(glm::vec3(e[6]->main.startSizeX, e[6]->main.startSizeY, e[6]->main.startSizeZ), c.ring);
    // The flash has a different size along z, which takes effect only with separate sizes per axis
    // switched on.
    EXPECT_TRUE(e[5]->main.startSize3D);
}

INSTANTIATE_TEST_SUITE_P(
    Radii, RocketBlastScale,
    ::testing::Values(ScaleCase{"Three", 3.0f, 45, 3.0f, 1.0f, {5, 5, 15}, {12, 12, 6}},
                      // 7.5 particles go to the even neighbour.
                      ScaleCase{"Half", 0.5f, 8, 0.5f, 0.5f / 3.0f, {2.5f, 2.5f, 2.5f}, {2, 2, 1}},
                      // A negative radius never gives a negative count or size.
                      ScaleCase{"Negative", -2.0f, 0, 0.0f, 0.0f, {2, 2, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketTest, ShortEffectListIsReportedAtLoadAndStillBlowsUp) {
    engine::Templates::Register("Test/ShortRocket", [](engine::GameObject& root) {
        HeavyTemplates::BuildRocket(root, RocketBulletType::Soldier_Bullet, HeavyTemplateSettings());
        // Cut down after the normal build, so the rocket is complete except for its effects.
        root.GetComponent<RocketBulletController>()->explodeEffects.resize(3);
    });
    // Put at the front, so that the pool's lookup for this type meets it before the regular
    // template.
    pool->templates.rocketTemplates.insert(pool->templates.rocketTemplates.begin(),
                                           {"Test/ShortRocket", RocketBulletType::Soldier_Bullet});
    DummyFighter* target = Dummy(FighterType::Enemy_Fighter, {0, 0, 10});
    engine::LogCapture log;
    RocketBulletController* rocket = pool->GetRocketBulletController(RocketBulletType::Soldier_Bullet);
    rocket->GetTransform().SetPosition({0, 1, 0});
    rocket->Owner().SetActive(true);
    // Checked before OnInit: the message must come when the rocket is loaded, not when it blows
    // up. That is also why Launch, which does both in one go, is not used here.
    EXPECT_TRUE(log.Contains("3 of its 7 explosion effects", engine::LogLevel::Error));
    rocket->OnInit(BulletType::Player_Bullet, &target->GetTransform(), 5, 2);
    ASSERT_TRUE(StepUntilExploded(rocket, 60));
    EXPECT_EQ(target->damageTaken, std::vector<float>{5});
}

}  // namespace
}  // namespace Varnholt::HeavyTest
