/*
 * Checks the stat records built from the reference assets, in the player form that scales with
 * level and in the enemy form that draws random values. Both table tests go through the
 * PlayerStats and EnemyStats helpers, which reduce the kinds to one five-value Stats, so a single
 * test body serves them all. The fourth and fifth values mean different things per kind. Player
 * results are compared with hand-computed numbers, enemy results with the ranges in the assets.
 * Enemy draws share the global engine::Random state, so each test that draws seeds it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "engine/Debug.h"
#include "engine/Random.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

// ---- Player form: the stat table at levels 1, 2 and the maximum --------------------------------

struct PlayerCase {
    // Also the test name suffix, so it must be unique and use only letters, digits and
    // underscores.
    const char* label;
    FighterID kind;
    const char* fighterName;
    // The requested level, which may lie above the asset's maximum, as in the CappedAtMax rows.
    int level;
    // Filled by position: health, damage, range, then the two kind-specific values. For a tank
    // these are accuracy and bullets per minute, for a rocket soldier damage radius and rockets
    // per minute.
    Stats expected;
};

// Has to share the namespace of PlayerCase for GoogleTest to find it; failures then show the label
// instead of raw bytes.
void PrintTo(const PlayerCase& c, std::ostream* out) {
    *out << c.label;
}

// Hand-computed from the reference assets: init + increase * (level - 1), level capped at maxLevel.
const PlayerCase playerCases[] = {
    {"Handgun_Level1", FighterID::Hangun_Soldier, "Player_Handgun_Soldier_0", 1, {150, 3, 8, 50, 150}},
    {"Handgun_Level2", FighterID::Hangun_Soldier, "Player_Handgun_Soldier_0", 2, {200, 4.2f, 8.5f, 52, 160}},
    {"Handgun_Level10",
     FighterID::Hangun_Soldier,
     "Player_Handgun_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 68, 240}},
    {"Handgun_Level15_CappedAtMax",
     FighterID::Hangun_Soldier,
     "Player_Handgun_Soldier_0",
     15,
     {600, 13.8f, 12.5f, 68, 240}},
    {"Rifle_Level1", FighterID::Rifle_Soldier, "Player_Rifle_Soldier_0", 1, {150, 3, 8, 50, 150}},
    {"Rifle_Level2", FighterID::Rifle_Soldier, "Player_Rifle_Soldier_0", 2, {200, 4.2f, 8.5f, 52, 160}},
    {"Rifle_Level10", FighterID::Rifle_Soldier, "Player_Rifle_Soldier_0", 10, {600, 13.8f, 12.5f, 68, 240}},
    {"Machinegun_Level1",
     FighterID::Machinegun_Soldier,
     "Player_Machinegun_Soldier_0",
     1,
     {150, 3, 8, 50, 150}},
    {"Machinegun_Level2",
     FighterID::Machinegun_Soldier,
     "Player_Machinegun_Soldier_0",
     2,
     {200, 4.2f, 8.5f, 52, 160}},
    {"Machinegun_Level10",
     FighterID::Machinegun_Soldier,
     "Player_Machinegun_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 68, 240}},
    {"Shotgun_Level1", FighterID::Shotgun_Soldier, "Player_Shotgun_Soldier_0", 1, {150, 3, 8, 50, 30}},
    {"Shotgun_Level2", FighterID::Shotgun_Soldier, "Player_Shotgun_Soldier_0", 2, {200, 4.2f, 8.5f, 52, 35}},
    {"Shotgun_Level10",
     FighterID::Shotgun_Soldier,
     "Player_Shotgun_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 68, 75}},
    {"Gatlinggun_Level1",
     FighterID::Gatlinggun_Soldier,
     "Player_Gatlinggun_Soldier_0",
     1,
     {150, 3, 8, 50, 200}},
    {"Gatlinggun_Level2",
     FighterID::Gatlinggun_Soldier,
     "Player_Gatlinggun_Soldier_0",
     2,
     {200, 4.2f, 8.5f, 52, 215}},
    {"Gatlinggun_Level10",
     FighterID::Gatlinggun_Soldier,
     "Player_Gatlinggun_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 68, 335}},
    // Fuel seconds and fuel recovered per second.
    {"Flamethrower_Level1",
     FighterID::Flamethrower_Soldier,
     "Player_Flamethrower_Soldier_0",
     1,
     {150, 3, 8, 30, 5}},
    {"Flamethrower_Level2",
     FighterID::Flamethrower_Soldier,
     "Player_Flamethrower_Soldier_0",
     2,
     {200, 4.2f, 8.5f, 32, 5.5f}},
    {"Flamethrower_Level10",
     FighterID::Flamethrower_Soldier,
     "Player_Flamethrower_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 48, 9.5f}},
    // Damage radius and rockets per minute.
    {"RocketSoldier_Level1", FighterID::Rocket_Soldier, "Player_Rocket_Soldier_0", 1, {150, 3, 8, 3, 60}},
    {"RocketSoldier_Level2",
     FighterID::Rocket_Soldier,
     "Player_Rocket_Soldier_0",
     2,
     {200, 4.2f, 8.5f, 3.5f, 70}},
    {"RocketSoldier_Level10",
     FighterID::Rocket_Soldier,
     "Player_Rocket_Soldier_0",
     10,
     {600, 13.8f, 12.5f, 7.5f, 150}},
    // Attack speed and accuracy; the reach never grows.
    {"Melee_Level1", FighterID::Melee_Soldier, "Player_Melee_Soldier_0", 1, {150, 3, 8, 60, 50}},
    {"Melee_Level2", FighterID::Melee_Soldier, "Player_Melee_Soldier_0", 2, {200, 4.2f, 8, 65, 52}},
    {"Melee_Level10", FighterID::Melee_Soldier, "Player_Melee_Soldier_0", 10, {600, 13.8f, 8, 105, 68}},
    // Vehicle accuracy is a float pair: 35 + 0.5 per level.
    {"Tank_Level1", FighterID::Tank_Vehicle, "Player_Tank_Vehicle_0", 1, {150, 3, 8, 35, 150}},
    {"Tank_Level2", FighterID::Tank_Vehicle, "Player_Tank_Vehicle_0", 2, {200, 4.2f, 8.5f, 35.5f, 160}},
    {"Tank_Level3", FighterID::Tank_Vehicle, "Player_Tank_Vehicle_0", 3, {250, 5.4f, 9, 36, 170}},
    {"Tank_Level10", FighterID::Tank_Vehicle, "Player_Tank_Vehicle_0", 10, {600, 13.8f, 12.5f, 39.5f, 240}},
    {"Drone_Level1", FighterID::Drone_Vehicle, "Player_Drone_Vehicle_0", 1, {60, 8, 8, 45, 150}},
    {"Drone_Level2", FighterID::Drone_Vehicle, "Player_Drone_Vehicle_0", 2, {75, 9.5f, 8.5f, 47, 160}},
    {"Drone_Level10", FighterID::Drone_Vehicle, "Player_Drone_Vehicle_0", 10, {195, 21.5f, 12.5f, 63, 240}},
    {"RocketVehicle_Level1", FighterID::Rocket_Vehicle, "Player_Rocket_Vehicle_0", 1, {100, 8, 8, 3, 30}},
    {"RocketVehicle_Level2",
     FighterID::Rocket_Vehicle,
     "Player_Rocket_Vehicle_0",
     2,
     {125, 9.2f, 8.5f, 3.5f, 35}},
    {"RocketVehicle_Level10",
     FighterID::Rocket_Vehicle,
     "Player_Rocket_Vehicle_0",
     10,
     {325, 18.8f, 12.5f, 7.5f, 75}},
    // This reference asset's maximum is 5.
    {"Nuclear_Level1", FighterID::Nuclear_Vehicle, "Player_Nuclear_Vehicle_0", 1, {200, 10, 15, 5, 20}},
    {"Nuclear_Level2", FighterID::Nuclear_Vehicle, "Player_Nuclear_Vehicle_0", 2, {250, 12, 16, 6, 25}},
    {"Nuclear_Level5", FighterID::Nuclear_Vehicle, "Player_Nuclear_Vehicle_0", 5, {400, 18, 19, 9, 40}},
    {"Nuclear_Level9_CappedAtMax",
     FighterID::Nuclear_Vehicle,
     "Player_Nuclear_Vehicle_0",
     9,
     {400, 18, 19, 9, 40}},
};

// Serves the table test and, under the alias PlayerLevelTest, the plain TEST_F tests as well.
// Those have no parameter, so SetUp must not call GetParam().
class PlayerParamsTest : public ConfigTest, public ::testing::WithParamInterface<PlayerCase> {
protected:
    // Writes the reference assets anew for each test, which keeps the expected numbers independent
    // of the shipped assets.
    void SetUp() override {
        ConfigTest::SetUp();
        WriteReferenceAssets(resources);
    }
    // Lives as long as the fixture, so the written files belong to one test only.
    TempResources resources;
};

// For the handgun at level 10 the nine steps above level 1 give 150 + 50 * 9 = 600 health and 3 +
// 1.2 * 9 = 13.8 damage. Level 15 must give the same record because the level is capped at 10
// first.
TEST_P(PlayerParamsTest, StatsFollowTheLevelFormula) {
    const PlayerCase& c = GetParam();
    engine::LogCapture log;
    std::optional<Stats> stats = PlayerStats(c.kind, c.fighterName, c.level);
    // The optional is dereferenced below, so an empty result must end the test here.
    ASSERT_TRUE(stats.has_value());
    // Increases such as 1.2 have no exact binary form, so the comparison allows the few units of
    // rounding that EXPECT_FLOAT_EQ tolerates.
    EXPECT_FLOAT_EQ(stats->health, c.expected.health);
    EXPECT_FLOAT_EQ(stats->damage, c.expected.damage);
    EXPECT_FLOAT_EQ(stats->range, c.expected.range);
    EXPECT_FLOAT_EQ(stats->fourth, c.expected.fourth);
    EXPECT_FLOAT_EQ(stats->fifth, c.expected.fifth);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Holds for the capped rows too: a level above the maximum is lowered silently, whereas a
    // level below 1 is expected to warn.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Creates one test per row, so a wrong number in one kind or level is reported by its label and
// the others still run.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerParamsTest, ::testing::ValuesIn(playerCases),
                         [](const auto& info) { return std::string(info.param.label); });

using PlayerLevelTest = PlayerParamsTest;

// A saved level of 0 or less comes only from a damaged record; it must not give stats below level 1
// (negative damage or fire rates would heal targets or fire every frame).
TEST_F(PlayerLevelTest, LevelBelowOneCountsAsLevelOneWithAWarning) {
    WriteReferenceAssets(resources);
    // Without the lower limit the formula would give 3 + 1.2 * -1 = 1.8 damage at level 0, and at
    // level -3 it would give 3 + 1.2 * -4 = -1.8 damage and 150 + 50 * -4 = -50 health.
    for (int level : {0, -3}) {
        // A new capture per level, so the warning for level 0 cannot satisfy the check for level
        // -3.
        engine::LogCapture log;
        std::optional<HandgunSoldierParams> params =
            Utilities::GetHandgunSoldierParams("Player_Handgun_Soldier_0", level);
        ASSERT_TRUE(params.has_value());
        EXPECT_FLOAT_EQ(params->HealthAmount(), 150);
        EXPECT_FLOAT_EQ(params->DamageAmount(), 3);
        EXPECT_EQ(params->BulletPerMinute(), 150);
        // The warning must quote the level as it was passed in, not the corrected one.
        EXPECT_TRUE(log.Contains("level " + std::to_string(level), engine::LogLevel::Warning));
    }
}

// Changes the first record and asks again for the same fighter and level. The second must still
// have 150 + 50 = 200 health; if records were cached and shared it would show the 1 set on the
// first.
TEST_F(PlayerLevelTest, EachCallMakesANewRecord) {
    WriteReferenceAssets(resources);
    auto first = Utilities::GetTankVehicleParams("Player_Tank_Vehicle_0", 2);
    ASSERT_TRUE(first.has_value());
    first->SetHealthAmount(1);
    auto second = Utilities::GetTankVehicleParams("Player_Tank_Vehicle_0", 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_FLOAT_EQ(second->HealthAmount(), 200);
}

// ---- Enemy form: draws stay inside the asset's ranges ------------------------------------------

struct Range {
    // Kept as floats for whole-number ranges too; values this small are represented exactly, so
    // the equality checks on them hold.
    float minimum, maximum;
    bool integer;  // ints exclude the upper end
};

// The ranges repeat those in the reference enemy assets and must be changed together with them.
struct EnemyCase {
    const char* label;
    FighterID kind;
    const char* fighterName;
    // Same order as in Stats; the last two depend on the kind, for example fuel figures for the
    // flamethrower and accuracy with fire rate for the tank.
    Range health, damage, range, fourth, fifth;
};

// Makes a failing case show its label instead of raw bytes.
void PrintTo(const EnemyCase& c, std::ostream* out) {
    *out << c.label;
}

// A float range, checked with both ends allowed.
constexpr Range F(float a, float b) {
    return {a, b, false};
}
// A whole-number range whose upper end is never drawn: I(40, 45) stands for 40 to 44.
constexpr Range I(float a, float b) {
    return {a, b, true};
}

const EnemyCase enemyCases[] = {
    {"Handgun", FighterID::Hangun_Soldier, "Enemy_Handgun_Soldier_0", F(100, 120), F(3, 4), F(7, 8),
     I(40, 45), I(100, 120)},
    {"Rifle", FighterID::Rifle_Soldier, "Enemy_Rifle_Soldier_0", F(120, 140), F(4, 5), F(8, 9), I(40, 45),
     I(120, 140)},
    {"Machinegun", FighterID::Machinegun_Soldier, "Enemy_Machinegun_Soldier_0", F(90, 100), F(6, 7), F(8, 9),
     I(50, 55), I(130, 150)},
    {"Shotgun", FighterID::Shotgun_Soldier, "Enemy_Shotgun_Soldier_0", F(100, 110), F(5, 6), F(10, 11),
     I(40, 45), I(50, 70)},
    {"Gatlinggun", FighterID::Gatlinggun_Soldier, "Enemy_Gatlinggun_Soldier_0", F(90, 110), F(4, 5),
     F(10, 11), I(35, 40), I(200, 220)},
    {"Flamethrower", FighterID::Flamethrower_Soldier, "Enemy_Flamethrower_Soldier_0", F(100, 120), F(3, 4),
     F(9, 10), F(20, 30), F(4, 6)},
    {"RocketSoldier", FighterID::Rocket_Soldier, "Enemy_Rocket_Soldier_0", F(100, 120), F(6, 7), F(9, 10),
     F(3, 4), I(40, 45)},
    // A melee enemy has no accuracy: it stays 0.
    {"Melee", FighterID::Melee_Soldier, "Enemy_Melee_Soldier_0", F(100, 120), F(6, 8), F(2, 3), F(40, 60),
     F(0, 0)},
    {"Tank", FighterID::Tank_Vehicle, "Enemy_Tank_Vehicle_0", F(120, 150), F(3, 5), F(8, 10), I(35, 45),
     I(120, 150)},
    {"Drone", FighterID::Drone_Vehicle, "Enemy_Drone_Vehicle_0", F(60, 80), F(7, 9), F(8, 10), I(45, 55),
     I(120, 150)},
    {"RocketVehicle", FighterID::Rocket_Vehicle, "Enemy_Rocket_Vehicle_0", F(100, 200), F(7, 9), F(8, 10),
     F(3, 4), I(25, 35)},
    {"Nuclear", FighterID::Nuclear_Vehicle, "Enemy_Nuclear_Vehicle_0", F(200, 300), F(15, 20), F(15, 20),
     F(8, 10), I(20, 30)},
};

// Also used under the alias EnemyDrawTest by tests without a parameter, so SetUp must stay free of
// GetParam().
class EnemyParamsTest : public ConfigTest, public ::testing::WithParamInterface<EnemyCase> {
protected:
    // The ranges in enemyCases are only valid against these written assets, so they have to be in
    // place before the first draw.
    void SetUp() override {
        ConfigTest::SetUp();
        WriteReferenceAssets(resources);
    }
    TempResources resources;
};

// Tracks one stat over many draws.
struct Observed {
    // Starting values far outside any stat, so the first value added replaces both.
    float lowest = 1e30f, highest = -1e30f;
    void Add(float value) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
};

// Checks that the observed values stay within the limits and also that they fill the range.
// Without the second part a stat stuck at its minimum would pass.
void ExpectInside(const Range& range, const Observed& seen, const char* stat) {
    // Adds the stat name to each failure, since the same checks run for five stats per enemy.
    SCOPED_TRACE(stat);
    // The largest value an int draw can return: 45 - 1 = 44 for I(40, 45).
    float top = range.integer ? range.maximum - 1 : range.maximum;
    EXPECT_GE(seen.lowest, range.minimum);
    EXPECT_LE(seen.highest, top);
    if (range.integer) {
        // Over hundreds of draws both ends of a short int range turn up; the upper end never does.
        EXPECT_EQ(seen.lowest, range.minimum);
        // Fails if the upper end were included, since 45 would then turn up, and also if the top
        // value were never reached.
        EXPECT_EQ(seen.highest, top);
    } else if (range.maximum > range.minimum) {
        // F(100, 120) must spread over more than 0.8 * 20 = 16. The condition above leaves out
        // zero-width ranges such as the melee enemy's F(0, 0), where the strict comparison 0 > 0
        // would fail; there the two limits alone force the value to 0.
        EXPECT_GT(seen.highest - seen.lowest, 0.8f * (range.maximum - range.minimum));
    }
}

TEST_P(EnemyParamsTest, DrawsStayInsideTheRanges) {
    const EnemyCase& c = GetParam();
    // A fixed seed makes the 400 records the same on each run, so the spread and end-value checks
    // cannot fail now and then by chance.
    engine::Random::InitState(20270101u);
    Observed health, damage, range, fourth, fifth;
    // Enough draws to reach both ends of the widest int range, 120 to 149: the chance that one
    // given value of the 30 never appears is (29/30)^400, about one in a million. A wider range in
    // the table needs more draws.
    for (int i = 0; i < 400; i++) {
        std::optional<Stats> stats = EnemyStats(c.kind, c.fighterName);
        // Ends the test at the first empty result instead of repeating the failure 400 times.
        ASSERT_TRUE(stats.has_value());
        health.Add(stats->health);
        damage.Add(stats->damage);
        range.Add(stats->range);
        fourth.Add(stats->fourth);
        fifth.Add(stats->fifth);
        // Stats holds floats, so an accuracy drawn as a float, say 42.3, would still lie inside
        // the range. Casting to int and back exposes the fraction.
        if (c.fourth.integer) {
            EXPECT_EQ(stats->fourth, static_cast<float>(static_cast<int>(stats->fourth)));
        }
    }
    ExpectInside(c.health, health, "health");
    ExpectInside(c.damage, damage, "damage");
    ExpectInside(c.range, range, "range");
    ExpectInside(c.fourth, fourth, "fourth stat");
    ExpectInside(c.fifth, fifth, "fifth stat");
}

// One test per enemy kind, each seeding the generator itself, so the results do not depend on
// which tests run or in what order.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyParamsTest, ::testing::ValuesIn(enemyCases),
                         [](const auto& info) { return std::string(info.param.label); });

using EnemyDrawTest = EnemyParamsTest;

// Damage, health, range, then the kind stats: the same seed gives the same enemy.
TEST_F(EnemyDrawTest, DrawsFollowTheAssetOrder) {
    WriteReferenceAssets(resources);
    // Seeded immediately before the call, so the record uses the first values of the sequence.
    engine::Random::InitState(42u);
    auto params = Utilities::GetHandgunSoldierParams("Enemy_Handgun_Soldier_0");
    ASSERT_TRUE(params.has_value());

    // Restarts the same sequence so the draws below can be matched with those made inside the
    // call.
    engine::Random::InitState(42u);
    // Each draw advances the generator, so this order is part of the expectation: taking health
    // before damage would change both values. The literals matter too, since 3.0f selects the
    // float overload and 40 the int one, which leaves out its upper end.
    float damage = engine::Random::Range(3.0f, 4.0f);
    float health = engine::Random::Range(100.0f, 120.0f);
    float range = engine::Random::Range(7.0f, 8.0f);
    int accuracy = engine::Random::Range(40, 45);
    int bullets = engine::Random::Range(100, 120);
    // Exact equality is intended here: the same generator state and the same limits must produce
    // identical floats, without any rounding allowance.
    EXPECT_EQ(params->DamageAmount(), damage);
    EXPECT_EQ(params->HealthAmount(), health);
    EXPECT_EQ(params->RangeAmount(), range);
    // Accuracy is drawn as an int but compared as a float, hence the cast.
    EXPECT_EQ(params->AccuracyAmount(), static_cast<float>(accuracy));
    EXPECT_EQ(params->BulletPerMinute(), bullets);
}

// The generator is seeded once and not reset between the calls, so the second record continues the
// sequence. Equal stats would mean that the first draw was stored and reused. The fixed seed also
// rules out a chance match on some later run.
TEST_F(EnemyDrawTest, TwoEnemiesOfOneAssetDiffer) {
    WriteReferenceAssets(resources);
    engine::Random::InitState(7u);
    auto first = Utilities::GetRocketVehicleParams("Enemy_Rocket_Vehicle_0");
    auto second = Utilities::GetRocketVehicleParams("Enemy_Rocket_Vehicle_0");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_NE(first->HealthAmount(), second->HealthAmount());
    EXPECT_NE(first->DamageAmount(), second->DamageAmount());
}

}  // namespace
