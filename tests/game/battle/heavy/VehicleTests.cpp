/*
 * Tests how vehicles pick targets, time their shots, cycle their muzzles, hold their height and
 * take damage. The firing tests place a dummy foe, bring a vehicle in from its template, and call
 * AttackTarget, which runs the first search and shot before it returns. The foe therefore has to
 * stand before that call. After it, time moves just when a test steps frames, so shot counts and
 * muzzle orders come out exact.
 */
#include "HeavyTestSupport.h"

#include <glm/geometric.hpp>

#include "battle/fighters/vehicles/DroneVehicleController.h"
#include "battle/fighters/vehicles/NuclearVehicleController.h"
#include "battle/fighters/vehicles/RocketVehicleController.h"
#include "battle/fighters/vehicles/TankVehicleController.h"
#include "battle/weapons/RocketBulletController.h"

namespace Varnholt::HeavyTest {
namespace {

const std::string PlayerTank = "Player_Tank_Vehicle_0";
const std::string PlayerRocket = "Player_Rocket_Vehicle_0";
const std::string PlayerDrone = "Player_Drone_Vehicle_0";
const std::string PlayerNuclear = "Player_Nuclear_Vehicle_0";
const std::string EnemyTank = "Enemy_Tank_Vehicle_0";

class VehicleTest : public HeavyFixture {
protected:
    // A player vehicle of the shipped asset, brought in like a deploy.
    template <class T>
    T* Vehicle(const std::string& name, glm::vec3 position = {0, 0, 0}) {
        return BringIn<T>(name, FighterType::Player_Fighter, position);
    }
};

// A row pairs a rate with a frame length because the wait is measured in whole frames: the same
// 150 per minute means 21 frames at 1/64 s and 10 at 1/30 s.
struct CadenceCase {
    const char* name;
    int perMinute;
    float frame;
    // Frames stepped after AttackTarget has returned, so a gun that fires in every frame reaches
    // frames + 1 shots, such as 65 for 64.
    int frames;
    int shots;  // including the one in the frame the routine starts
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleCadence : public VehicleTest, public ::testing::WithParamInterface<CadenceCase> {};

// max(60 / rate, 0.08) - 0.075 s between shots, rounded up to whole frames, never two in a frame.
TEST_P(VehicleCadence, ShotsComeAtTheRateRoundedUpToWholeFrames) {
    const CadenceCase& c = GetParam();
    Dummy(FighterType::Enemy_Fighter, {0, 0, 6});
    auto* tank = Vehicle<TankVehicleController>(PlayerTank);
    ASSERT_NE(tank, nullptr);
    tank->tankParams.SetRangeAmount(50);
    tank->tankParams.SetBulletPerMinute(c.perMinute);
    tank->AttackTarget();
    engine::Runtime::StepFrames(c.frames, c.frame);
    // Rate 150 at 1/64 s: shots in frames 0, 21, 42 and 63 make 4; the next would fall in frame
    // 84, past the 64 stepped. Rate 600 waits 1.6 frames, rounded up to 2, so frames 0, 2 and so
    // on to 64 give 33.
    EXPECT_EQ(tank->ShotCount(), c.shots);
}

INSTANTIATE_TEST_SUITE_P(Rates, VehicleCadence,
                         ::testing::Values(
                             // 0.325 s: 20.8 frames of 1/64 s, so a shot every 21 frames.
                             CadenceCase{"Rate150At64Fps", 150, 1.0f / 64, 64, 4},
                             // 0.325 s: 9.75 frames of 1/30 s, so every 10 frames.
                             CadenceCase{"Rate150At30Fps", 150, 1.0f / 30, 30, 4},
                             // 0.025 s: every second frame.
                             CadenceCase{"Rate600", 600, 1.0f / 64, 64, 33},
                             // 0.005 s from 750 per minute up: once per frame, however fast the rate.
                             CadenceCase{"Rate750", 750, 1.0f / 64, 64, 65},
                             CadenceCase{"Rate6000", 6000, 1.0f / 64, 64, 65},
                             CadenceCase{"Rate6000At10Fps", 6000, 1.0f / 10, 10, 11},
                             // No rate: the first shot, then never again.
                             CadenceCase{"RateZero", 0, 1.0f / 64, 64, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// 150 gives 60 / 150 - 0.075 = 0.325. At 750 the quotient is just the 0.08 floor; at 100000 it
// would be 0.0006, so the floor takes over and both leave 0.005.
TEST_F(VehicleTest, ShotIntervalFollowsTheRateWithAFloorAndALead) {
    EXPECT_NEAR(VehicleController::ShotInterval(150), 0.325f, 1e-6f);
    EXPECT_NEAR(VehicleController::ShotInterval(750), 0.005f, 1e-6f);
    EXPECT_NEAR(VehicleController::ShotInterval(100000), 0.005f, 1e-6f);
}

// The vehicle holds its target between searches by a handle, so a freed foe is never driven at.
TEST_F(VehicleTest, ATargetDestroyedBetweenSearchesIsGoneAtOnce) {
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 6});
    auto* tank = Vehicle<TankVehicleController>(PlayerTank);
    ASSERT_NE(tank, nullptr);
    tank->tankParams.SetRangeAmount(50);
    tank->AttackTarget();
    Step(2);
    ASSERT_EQ(tank->Target(), foe);
    int shots = tank->ShotCount();
    engine::Destroy(&foe->Owner());
    // Checked before a frame is stepped: the null has to come from the handle itself, not from a
    // later search that finds nothing.
    EXPECT_EQ(tank->Target(), nullptr);
    Step(Frames(VehicleController::FindTargetSeconds) + 2);
    EXPECT_EQ(tank->Target(), nullptr);
    EXPECT_EQ(tank->ShotCount(), shots) << "no shot at a foe that is gone";
}

struct DroneSightCase {
    const char* name;
    std::string vehicle;
    bool seesDrones;
};
void PrintTo(const DroneSightCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleDroneSight : public VehicleTest, public ::testing::WithParamInterface<DroneSightCase> {};

TEST_P(VehicleDroneSight, OnlyTheTankLeavesDronesAlone) {
    // The drone is the sole foe on the field, so a vehicle that skips drones ends up with no
    // target and no shot at all.
    DummyFighter* drone = Dummy(FighterType::Enemy_Fighter, {0, 7, 6}, FighterID::Drone_Vehicle);
    auto* vehicle = Vehicle<VehicleController>(GetParam().vehicle);
    ASSERT_NE(vehicle, nullptr);
    vehicle->AttackTarget();
    Step(2);
    EXPECT_EQ(vehicle->Target(), GetParam().seesDrones ? drone : nullptr);
    EXPECT_EQ(vehicle->ShotCount() > 0, GetParam().seesDrones);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleDroneSight,
                         ::testing::Values(DroneSightCase{"Tank", PlayerTank, false},
                                           DroneSightCase{"RocketLauncher", PlayerRocket, true},
                                           DroneSightCase{"Drone", PlayerDrone, true},
                                           DroneSightCase{"NuclearLauncher", PlayerNuclear, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, RocketLauncherAlternatesFromTheLeftInEveryLife) {
    Dummy(FighterType::Enemy_Fighter, {0, 0, 8});
    auto* launcher = Vehicle<RocketVehicleController>(PlayerRocket);
    ASSERT_NE(launcher, nullptr);
    launcher->rocketParams.SetRangeAmount(50);
    launcher->rocketParams.SetRocketPerMinute(6000);  // a rocket every frame
    std::vector<const engine::ParticleSystem*> muzzles;
    launcher->AttackTarget();
    // The first rocket has already left inside AttackTarget, so its muzzle is read before any
    // step; the two steps then add one each.
    muzzles.push_back(launcher->LastMuzzle());
    for (int i = 0; i < 2; i++) {
        Step(1);
        muzzles.push_back(launcher->LastMuzzle());
    }
    EXPECT_EQ(muzzles,
              (std::vector<const engine::ParticleSystem*>{
                  launcher->leftMuzzleEffect, launcher->rightMuzzleEffect, launcher->leftMuzzleEffect}));
    // The next would be the right one; a new life starts on the left again.
    launcher->Owner().SetActive(false);
    launcher->Owner().SetActive(true);
    launcher->OnInit();
    launcher->rocketParams.SetRangeAmount(50);
    launcher->AttackTarget();
    EXPECT_EQ(launcher->LastMuzzle(), launcher->leftMuzzleEffect);
}

TEST_F(VehicleTest, NuclearLauncherFiresItsLaunchersInTurn) {
    Dummy(FighterType::Enemy_Fighter, {0, 0, 10});
    auto* nuclear = Vehicle<NuclearVehicleController>(PlayerNuclear);
    ASSERT_NE(nuclear, nullptr);
    ASSERT_EQ(nuclear->LauncherCount(), 3);
    nuclear->nuclearParams.SetRangeAmount(50);
    nuclear->nuclearParams.SetRocketPerMinute(6000);
    std::vector<const engine::ParticleSystem*> muzzles;
    nuclear->AttackTarget();
    muzzles.push_back(nuclear->LastMuzzle());
    for (int i = 0; i < 3; i++) {
        Step(1);
        muzzles.push_back(nuclear->LastMuzzle());
    }
    const auto& m = nuclear->muzzleEffects;
    EXPECT_EQ(muzzles, (std::vector<const engine::ParticleSystem*>{m[0], m[1], m[2], m[0]}));
    // The index names the launcher that fires next: the four shots used 0, 1, 2, 0, so it stands
    // at 4 mod 3 = 1.
    EXPECT_EQ(nuclear->LauncherIndex(), 1);
}

TEST_F(VehicleTest, NuclearLauncherWithFewerMuzzlesThanLaunchersIsReportedAndUsesWhatItHas) {
    engine::Templates::Register("Test/ShortNuclear", [](engine::GameObject& root) {
        HeavyTemplates::BuildVehicle(root, FighterID::Nuclear_Vehicle, PlayerNuclear,
                                     FighterType::Player_Fighter, HeavyTemplateSettings());
        root.GetComponent<NuclearVehicleController>()->muzzleEffects.resize(2);
    });
    // Goes to the front of the list, under the same fighter name as the shipped entry, so that the
    // lookup by name reaches the short one first.
    pool->templates.fighterTemplates[static_cast<int>(FighterPool::NuclearVehicle)].insert(
        pool->templates.fighterTemplates[static_cast<int>(FighterPool::NuclearVehicle)].begin(),
        {"Test/ShortNuclear", PlayerNuclear, FighterType::Player_Fighter});
    Dummy(FighterType::Enemy_Fighter, {0, 0, 10});
    // Capture has to begin before the vehicle is brought in, since the mismatch is reported during
    // that call.
    engine::LogCapture log;
    auto* nuclear = Vehicle<NuclearVehicleController>(PlayerNuclear);
    EXPECT_TRUE(log.Contains("has 3 launchers but 2 muzzles", engine::LogLevel::Error));
    ASSERT_EQ(nuclear->LauncherCount(), 2);
    nuclear->nuclearParams.SetRangeAmount(50);
    nuclear->nuclearParams.SetRocketPerMinute(6000);
    nuclear->AttackTarget();
    Step(2);
    // Two usable launchers and three shots: muzzles 0, 1, 0.
    EXPECT_EQ(nuclear->LastMuzzle(), nuclear->muzzleEffects[0]);
    EXPECT_EQ(nuclear->ShotCount(), 3);
}

TEST_F(VehicleTest, NuclearLauncherPushedUpDropsToTheGroundAtTheNextPathRefresh) {
    Dummy(FighterType::Enemy_Fighter, {0, 0, 80});
    auto* nuclear = Vehicle<NuclearVehicleController>(PlayerNuclear, {3, 0, 0});
    nuclear->GetTransform().SetPosition({3, 4, 0});
    nuclear->AttackTarget();  // out of range: the first frame computes a path
    // The test has stepped no frame yet: AttackTarget itself has put the vehicle on the ground,
    // with x and z unchanged.
    EXPECT_EQ(nuclear->Position(), glm::vec3(3, 0, 0));
    nuclear->GetTransform().SetPosition({3, 2, 0});
    Step(Frames(VehicleController::FindPathSeconds) + 1);
    EXPECT_EQ(nuclear->Position().y, 0.0f);
}

TEST_F(VehicleTest, DroneBobsAroundItsHoverHeightAndFreezesWhilePaused) {
    Dummy(FighterType::Enemy_Fighter, {0, 0, 5});
    auto* drone = Vehicle<DroneVehicleController>(PlayerDrone, {0, 0, 0});
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->Position().y, DroneVehicleController::HoverHeight);
    drone->droneParams.SetRangeAmount(50);
    drone->AttackTarget();
    const float amplitude = drone->BobAmplitude();
    EXPECT_FLOAT_EQ(amplitude, 0.45f);
    float low = 100, high = -100;
    for (int i = 0; i < Frames(3); i++) {
        Step(1);
        low = std::min(low, drone->Position().y);
        high = std::max(high, drone->Position().y);
        // The bob has to be an offset on a fixed base. If the offsets were added into the base,
        // the drone would drift away from its hover height.
        ASSERT_FLOAT_EQ(drone->HoverBase(), DroneVehicleController::HoverHeight);
    }
    EXPECT_GE(low, 7 - amplitude - 1e-4f);
    EXPECT_LE(high, 7 + amplitude + 1e-4f);
    EXPECT_GT(high - low, amplitude);  // it does bob

    engine::Time::SetTimeScale(0);
    float held = drone->Position().y;
    // Frames still run at time scale 0, so this shows that the bob follows scaled time and not the
    // frame count.
    Step(30);
    EXPECT_EQ(drone->Position().y, held);
}

TEST_F(VehicleTest, DroneNeverSinksToWhereRocketsTakeItForAGroundTarget) {
    Dummy(FighterType::Enemy_Fighter, {0, 0, 5});
    auto* drone = Vehicle<DroneVehicleController>(PlayerDrone, {0, -8, 0});
    drone->droneParams.SetRangeAmount(50);
    drone->AttackTarget();
    for (int i = 0; i < Frames(3); i++) {
        Step(1);
        ASSERT_GE(drone->Position().y, DroneVehicleController::MinFlyingHeight);
    }
    // The two constants live in different classes. This keeps the lowest drone height strictly
    // above the rocket's value, so a change to either one that makes them meet is noticed.
    EXPECT_GT(DroneVehicleController::MinFlyingHeight, RocketBulletController::AirTargetHeight);
}

TEST_F(VehicleTest, HitsWithinAFlashCountOnceAndAWreckTakesNoMore) {
    auto* tank = BringIn<TankVehicleController>(EnemyTank, FighterType::Enemy_Fighter, {0, 0, 0});
    ASSERT_NE(tank, nullptr);
    auto* counter = tank->Owner().AddComponent<DisableCounter>();
    const float full = tank->HealthAmount();
    tank->OnTakeDamage(10);
    tank->OnTakeDamage(10);
    // Two hits of 10 in the same frame cost 10, not 20: the second falls within the flash that the
    // first began.
    EXPECT_FLOAT_EQ(tank->CurrentHealth, full - 10);
    // An idle enemy that is hit starts fighting.
    EXPECT_TRUE(tank->IsAttacked);
    // Without waiting out the flash, the killing hit would be ignored like the second one above.
    Step(Frames(VehicleController::FlashSeconds) + 1);
    // Full damage against full - 10 left overshoots by 10, yet health ends at 0, not below.
    tank->OnTakeDamage(full);
    EXPECT_FALSE(tank->Owner().ActiveSelf());
    EXPECT_EQ(counter->disables, 1);
    tank->OnTakeDamage(5);
    EXPECT_EQ(tank->CurrentHealth, 0.0f);
    // No frame has been stepped since the killing hit, so its flash is still open.
    EXPECT_TRUE(tank->IsTakingDamage);
}

}  // namespace
}  // namespace Varnholt::HeavyTest
