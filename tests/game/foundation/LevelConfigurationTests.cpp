/*
 * Feeds small JSON records to the level and daily reward readers, then holds the shipped tables to
 * the same rules. A band missing optional fields keeps the defaults, a band with a broken field is
 * reported and mended, and a band that cannot be played is refused. Later cases check which band
 * serves a level, including levels in a gap or past the end. Ranges of levels and counts exclude
 * their upper end, which explains the many expectations of one above or one below. Captured log
 * lines tell a quiet success from a mended one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "foundation/DailyRewardConfiguration.h"
#include "foundation/LevelConfiguration.h"

using namespace Varnholt;
using nlohmann::json;

namespace {

// Shared by the parameterised fixtures below, which inherit it to reuse PlayableBand and
// ReadRecord.
class LevelConfigurationTest : public ::testing::Test {
protected:
    // Resets the resources along with the runtime, so a case does not begin with what an earlier
    // one loaded.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Resources::Reset();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A band that reads without a problem; cases change one thing in it.
    static json PlayableBand(int minLevel = 1, int maxLevel = 5) {
        // Holds about the least that is accepted: a range with a level in it and one kind with a
        // named enemy. The default 1 to 5 covers levels 1 to 4. In these nested braces a list of
        // name and value pairs becomes an object, and one more pair of braces around it makes an
        // array, so a dropped brace changes the record's shape.
        return {
            {"minLevel", minLevel},
            {"maxLevel", maxLevel},
            {"listFighterConfiguration",
             {{{"fighterID", 0}, {"listEnemyConfiguration", {{{"enemyName", "Enemy_Handgun_Soldier_0"}}}}}}}};
    }

    // Returns the record's own verdict: true when it can be used, perhaps after mending, and false
    // when it must be dropped. Works for any record type whose Read takes an AssetReader.
    template <class Record>
    static bool ReadRecord(const json& data, Record& record) {
        engine::AssetReader reader(data, "test");
        return record.Read(reader);
    }
};

TEST_F(LevelConfigurationTest, MissingFieldsKeepTheRecordDefaults) {
    LevelConfiguration band;
    EXPECT_FALSE(band.Contains(1));  // the default range 1 to 1 holds no level
    engine::LogCapture log;
    ASSERT_TRUE(ReadRecord(PlayableBand(), band));
    // An absent field is normal and leaves no error, unlike one with a wrong value.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(band.EnvironmentType(), EnvironmentType::Forest);
    EXPECT_EQ(band.MinDeployFighter(), 5);
    EXPECT_EQ(band.MaxDeployFighter(), 15);
    EXPECT_EQ(band.MaxMapAmount(), 3);
    EXPECT_FLOAT_EQ(band.CashItemFrequency(), 0.2f);
    EXPECT_FLOAT_EQ(band.MiniHealingSkillAmountPerSecond(), 15);
    EXPECT_FLOAT_EQ(band.HealingSkillCooldown(), 60);
    ASSERT_EQ(band.ListFighterConfiguration().size(), 1u);
    // Defaults reach down into nested records: the enemy was given a name and no frequency.
    EXPECT_FLOAT_EQ(band.ListFighterConfiguration()[0].ListEnemyConfiguration()[0].Frequency(), 0.1f);
}

// One broken band: the change to make, the field the error must name, and the state the mended
// band must have.
struct MendCase {
    const char* name;
    json change;        // merged into a playable band
    const char* field;  // named in the error
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*holds)(const LevelConfiguration&);
};

// Printing the name alone keeps the megabyte-long texts of some rows out of the test output.
void PrintTo(const MendCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the shared fixture with the parameter interface, since TestWithParam would bring in a
// second Test base.
class LevelConfigurationMendTest : public LevelConfigurationTest,
                                   public ::testing::WithParamInterface<MendCase> {};

TEST_P(LevelConfigurationMendTest, BrokenFieldsAreReportedAndMended) {
    json data = PlayableBand();
    // A merge patch replaces arrays whole and leaves unnamed fields alone, so a row lists just
    // what it breaks. A null in a row would delete the field.
    data.merge_patch(GetParam().change);
    LevelConfiguration band;
    engine::LogCapture log;
    // Still true: a broken field costs the band that field's value, not its place in the table.
    EXPECT_TRUE(ReadRecord(data, band));
    // The quotes belong to the match, so a longer field name that merely contains this one does
    // not pass.
    EXPECT_TRUE(log.Contains(std::string("'") + GetParam().field + "'", engine::LogLevel::Error));
    EXPECT_TRUE(GetParam().holds(band));
    // Rows with huge texts would fail here if a report repeated the offending value in full.
    for (const auto& line : log.Lines())
        EXPECT_LT(line.text.size(), 1000u) << "a report stays one short line";
}

// The mend depends on what is wrong. A value of the wrong type, a fraction for a count or a number
// beyond 32 bits falls back to the default, while a value outside its limits moves to the nearest
// limit, as a chance of 1.5 becomes 1. A reversed range of counts gets an upper end one above the
// lower, 4 to 5, because the upper end is excluded. The speed range may end with both at 4.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelConfigurationMendTest,
    ::testing::Values(
        MendCase{"EmptyDeployRange",
                 {{"minDeployFighter", 10}, {"maxDeployFighter", 10}},
                 "maxDeployFighter",
                 [](const LevelConfiguration& b) {
                     // From 10 to 10 there is nothing to draw. Raising the upper end to 11 leaves
                     // exactly one possible count, 10.
                     return b.MinDeployFighter() == 10 && b.MaxDeployFighter() == 11;
                 }},
        MendCase{"ReversedSpeedRange",
                 {{"minEnemyFighterSpeed", 4.0}, {"maxEnemyFighterSpeed", 2.0}},
                 "maxEnemyFighterSpeed",
                 [](const LevelConfiguration& b) { return b.MaxEnemyFighterSpeed() == 4.0f; }},
        MendCase{"NoMaps",
                 {{"minMapAmount", 0}},
                 "minMapAmount",
                 [](const LevelConfiguration& b) { return b.MinMapAmount() == 1; }},
        MendCase{"ReversedMapRange",
                 {{"minMapAmount", 4}, {"maxMapAmount", 2}},
                 "maxMapAmount",
                 [](const LevelConfiguration& b) { return b.MaxMapAmount() == 5; }},
        // A clamped count is a playable one: at least one deploy.
        MendCase{"NegativeDeploys",
                 {{"minDeployFighter", -5}, {"maxDeployFighter", -5}},
                 "minDeployFighter",
                 [](const LevelConfiguration& b) {
                     // The lower end is clamped to 1 first, and the upper end then has to lie
                     // above it, giving 2.
                     return b.MinDeployFighter() == 1 && b.MaxDeployFighter() == 2;
                 }},
        MendCase{"HugeDeployCount",
                 {{"minDeployFighter", 2147483647}, {"maxDeployFighter", 2147483647}},
                 "minDeployFighter",
                 [](const LevelConfiguration& b) {
                     // The upper end may go one past the limit because it is excluded; the largest
                     // count drawn is then MaxDeploys itself.
                     return b.MinDeployFighter() == LevelConfiguration::MaxDeploys &&
                            b.MaxDeployFighter() == LevelConfiguration::MaxDeploys + 1;
                 }},
        // Counts that would make building the level take without end.
        MendCase{"HugeMapCount",
                 {{"minMapAmount", 2147483646}, {"maxMapAmount", 2147483647}},
                 "minMapAmount",
                 [](const LevelConfiguration& b) {
                     // Both ends are cut, and the range that is left still holds one count,
                     // MaxMaps.
                     return b.MinMapAmount() == LevelConfiguration::MaxMaps &&
                            b.MaxMapAmount() == LevelConfiguration::MaxMaps + 1;
                 }},
        MendCase{"HugeEnemyCount",
                 {{"minEnemyPerMap", 1000000000}, {"maxEnemyPerMap", 1000000001}},
                 "maxEnemyPerMap",
                 [](const LevelConfiguration& b) {
                     // This row looks for the report on the upper field, while the check covers
                     // both ends.
                     return b.MinEnemyPerMap() == LevelConfiguration::MaxEnemiesPerMap &&
                            b.MaxEnemyPerMap() == LevelConfiguration::MaxEnemiesPerMap + 1;
                 }},
        MendCase{"HugeCashDrop",
                 {{"minCashAmount", 2000000000}, {"maxCashAmount", 2000000001}},
                 "minCashAmount",
                 [](const LevelConfiguration& b) {
                     // The cap applies to a single drop, with the same extra one for the excluded
                     // end.
                     return b.MaxCashAmount() == LevelConfiguration::MaxCashPerDrop + 1;
                 }},
        MendCase{"TooManyInitialFighters",
                 {{"listInitFighterName", json(std::vector<std::string>(5000, "Player_Handgun_Soldier_0"))}},
                 "listInitFighterName",
                 [](const LevelConfiguration& b) {
                     // A list that is too long is cut to its cap; the band itself stays.
                     return b.ListInitFighterName().size() == LevelConfiguration::MaxInitFighters;
                 }},
        MendCase{"HugeInitialFighterName",
                 {{"listInitFighterName", {std::string(1 << 20, 'x'), "Player_Handgun_Soldier_0"}}},
                 "listInitFighterName",
                 [](const LevelConfiguration& b) {
                     // A name of 1,048,576 characters is dropped, not shortened, since a cut name
                     // would point at some other asset or none. The good name after it stays.
                     return b.ListInitFighterName() == std::vector<std::string>{"Player_Handgun_Soldier_0"};
                 }},
        MendCase{"TooManyEnemyKinds",
                 {{"listFighterConfiguration",
                   json(std::vector<json>(500, {{"fighterID", 0},
                                                {"listEnemyConfiguration",
                                                 {{{"enemyName", "Enemy_Handgun_Soldier_0"}}}}}))}},
                 "listFighterConfiguration",
                 [](const LevelConfiguration& b) {
                     // Built from 500 equal entries that are fine on their own, so the cap is the
                     // one reason to drop some.
                     return b.ListFighterConfiguration().size() == LevelConfiguration::MaxEnemyKinds;
                 }},
        MendCase{"HugeMusicClipName",
                 {{"backgroundMusicClip", std::string(1 << 20, 'm')}},
                 "backgroundMusicClip",
                 [](const LevelConfiguration& b) { return b.BackgroundMusicClip().empty(); }},
        MendCase{"ChanceAboveOne",
                 {{"cashItemFrequency", 1.5}},
                 "cashItemFrequency",
                 [](const LevelConfiguration& b) { return b.CashItemFrequency() == 1.0f; }},
        MendCase{"NegativeCooldown",
                 {{"lightningSkillCooldown", -3}},
                 "lightningSkillCooldown",
                 [](const LevelConfiguration& b) { return b.LightningSkillCooldown() == 0.0f; }},
        MendCase{"FractionForACount",
                 {{"minEnemyPerMap", 2.5}},
                 "minEnemyPerMap",
                 [](const LevelConfiguration& b) { return b.MinEnemyPerMap() == 5; }},
        MendCase{"CountBeyond32Bits",
                 {{"maxCashAmount", 1e12}},
                 "maxCashAmount",
                 [](const LevelConfiguration& b) { return b.MaxCashAmount() == 5; }},
        MendCase{"UnknownEnvironment",
                 {{"environmentType", 9}},
                 "environmentType",
                 [](const LevelConfiguration& b) { return b.EnvironmentType() == EnvironmentType::Forest; }},
        MendCase{"TextForANumber",
                 {{"healingSkillActiveTime", "five"}},
                 "healingSkillActiveTime",
                 [](const LevelConfiguration& b) { return b.HealingSkillActiveTime() == 5.0f; }},
        MendCase{"MisspelledField",
                 {{"maxLevl", 9}},
                 "maxLevl",
                 [](const LevelConfiguration& b) { return b.MaxLevel() == 5; }},
        MendCase{"BlankInitialFighter",
                 {{"listInitFighterName", {"Player_Handgun_Soldier_0", " ", 3}}},
                 "listInitFighterName",
                 [](const LevelConfiguration& b) { return b.ListInitFighterName().size() == 1; }},
        MendCase{
            "UnknownEnemyKindIsDropped",
            {{"listFighterConfiguration",
              {{{"fighterID", 12}, {"listEnemyConfiguration", {{{"enemyName", "X"}}}}},
               {{"fighterID", 7}, {"listEnemyConfiguration", {{{"enemyName", "Enemy_Tank_Vehicle_0"}}}}}}}},
            "listFighterConfiguration[0]",
            [](const LevelConfiguration& b) {
                // Kind 12 is unknown and its entry goes, so the tank, number 7, moves from index 1
                // to index 0. The error names the position in the file.
                return b.ListFighterConfiguration().size() == 1 &&
                       b.ListFighterConfiguration()[0].FighterID() == FighterID::Tank_Vehicle;
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelConfigurationTest, BandsThatCannotBePlayedAreRejected) {
    LevelConfiguration band;
    // The range 5 to 5 holds no level because the upper end is excluded.
    json emptyRange = PlayableBand(5, 5);
    EXPECT_FALSE(ReadRecord(emptyRange, band));
    json noEnemies = PlayableBand();
    // One name is blanks and the other is empty, so neither enemy counts and the kind, and with it
    // the band, has nothing to send out.
    noEnemies["listFighterConfiguration"] = {
        {{"fighterID", 1},
         {"listEnemyConfiguration", {{{"enemyName", "  "}}, {{"frequency", -1}, {"enemyName", ""}}}}}};
    // A fresh record, so nothing read for the first case can influence this one.
    LevelConfiguration other;
    EXPECT_FALSE(ReadRecord(noEnemies, other));
}

TEST_F(LevelConfigurationTest, ListReportsDroppedBandsAndUnreachableLevels) {
    // The middle band, 6 to 6, is refused. What remains covers levels 1 to 3 and 7 to 9, which
    // leaves 4, 5 and 6 without a band.
    json data = {{"class", "LevelConfigurations"},
                 {"listLevelConfiguration", {PlayableBand(1, 4), PlayableBand(6, 6), PlayableBand(7, 10)}}};
    LevelConfigurations list;
    engine::LogCapture log;
    engine::AssetReader reader(data, "test");
    list.Read(reader);
    EXPECT_EQ(list.ListLevelConfiguration().size(), 2u);
    // The index counts entries as written in the file, not those that were kept.
    EXPECT_TRUE(log.Contains("listLevelConfiguration[1]", engine::LogLevel::Error));
    // The report gives the gap with both ends included: 4 is the first level without a band and 6
    // the last.
    EXPECT_TRUE(log.Contains("levels 4 to 6", engine::LogLevel::Error));
}

// A level, the band expected to serve it, and whether that choice is a fallback worth a warning.
struct SelectCase {
    const char* name;
    int level;
    int band;  // index into the bands below
    bool warns;
};

void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelSelectionTest : public LevelConfigurationTest, public ::testing::WithParamInterface<SelectCase> {};

// [1, 3), [3, 10), an overlapping [5, 8), a gap, then [12, 30).
TEST_P(LevelSelectionTest, FirstBandHoldingTheLevelElseTheNearestBelow) {
    // Sized up front, then filled in place, because the expectation below compares addresses
    // inside this vector.
    std::vector<LevelConfiguration> bands(4);
    ReadRecord(PlayableBand(1, 3), bands[0]);
    ReadRecord(PlayableBand(3, 10), bands[1]);
    ReadRecord(PlayableBand(5, 8), bands[2]);
    ReadRecord(PlayableBand(12, 30), bands[3]);
    engine::LogCapture log;
    // Select returns a pointer into the caller's list, so its result is good only while that list
    // lives and does not move.
    EXPECT_EQ(LevelConfiguration::Select(bands, GetParam().level), &bands[GetParam().band]);
    // A warning appears exactly when no band holds the level and a neighbour stands in.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), GetParam().warns ? 1 : 0);
}

// Level 10 shows what nearest below means: [3, 10) ends closer to it than [5, 8), so index 1 wins
// although index 2 starts later. Level 0 has nothing below it and takes the first band.
INSTANTIATE_TEST_SUITE_P(Table, LevelSelectionTest,
                         ::testing::Values(SelectCase{"FirstLevel", 1, 0, false},
                                           SelectCase{"LastLevelOfABand", 2, 0, false},
                                           SelectCase{"MaxLevelBelongsToTheNextBand", 3, 1, false},
                                           SelectCase{"OverlapGoesToTheEarlierBand", 6, 1, false},
                                           SelectCase{"GapUsesTheBandBelow", 10, 1, true},
                                           SelectCase{"LastLevelOfTheLastBand", 29, 3, false},
                                           SelectCase{"PastTheLastBand", 30, 3, true},
                                           SelectCase{"FarPastTheLastBand", 2147483647, 3, true},
                                           SelectCase{"BelowEveryBand", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelConfigurationTest, NoBandsSelectNothing) {
    engine::LogCapture log;
    // With no band to fall back on the result is null and an error is logged, so callers have to
    // handle null.
    EXPECT_EQ(LevelConfiguration::Select({}, 1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The shipped level table: it loads cleanly, early levels are short, every level is held by a
// band, and every fighter it names has an asset.
TEST_F(LevelConfigurationTest, ShippedBandsCoverEveryLevelWithKnownFighters) {
    // Capturing starts before the load, because problems in the table are reported while it is
    // read.
    engine::LogCapture log;
    auto levels = engine::Resources::Load<LevelConfigurations>(LevelConfigurations::AssetName);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const auto& bands = levels->ListLevelConfiguration();
    ASSERT_FALSE(bands.empty());

    const LevelConfiguration* first = LevelConfiguration::Select(bands, 1);
    // The drawn count stops one below the maximum, so the largest number of maps on level 1 is
    // MaxMapAmount() - 1.
    EXPECT_LE(first->MaxMapAmount() - 1, 2);  // one or two maps
    // The excluded end is the largest 32-bit integer, which makes 2147483646 the last level held;
    // the list below ends with it.
    EXPECT_EQ(bands.back().MaxLevel(), 2147483647);
    for (int level : {1, 2, 3, 4, 10, 24, 25, 39, 40, 41, 100, 1000, 100000, 2147483646})
        EXPECT_NE(LevelConfiguration::Select(bands, level), nullptr) << level;
    // Select also returns a band for a level in a gap, so the absence of warnings is what proves
    // that the levels tried are really held.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    for (std::size_t i = 1; i < bands.size(); i++) {
        // A band starts exactly where the one before ends, which rules out gaps and overlaps for
        // the whole table.
        EXPECT_EQ(bands[i].MinLevel(), bands[i - 1].MaxLevel()) << "band " << i;
        // Map and enemy limits may stay level from band to band but must not drop.
        EXPECT_GE(bands[i].MaxMapAmount(), bands[i - 1].MaxMapAmount()) << "band " << i;
        EXPECT_GE(bands[i].MaxEnemyPerMap(), bands[i - 1].MaxEnemyPerMap()) << "band " << i;
    }

    // Enemy entries carry a bare asset name, and the kind's id decides the folder. A kind missing
    // here makes folders.at throw and fails the test.
    const std::map<FighterID, std::string> folders = {
        {FighterID::Hangun_Soldier, "SoldierConfigs/HandgunSoldiers/"},
        {FighterID::Rifle_Soldier, "SoldierConfigs/RifleSoldiers/"},
        {FighterID::Shotgun_Soldier, "SoldierConfigs/ShotgunSoldiers/"},
        {FighterID::Machinegun_Soldier, "SoldierConfigs/MachinegunSoldiers/"},
        {FighterID::Flamethrower_Soldier, "SoldierConfigs/FlamethrowerSoldiers/"},
        {FighterID::Gatlinggun_Soldier, "SoldierConfigs/GatlinggunSoldiers/"},
        {FighterID::Rocket_Soldier, "SoldierConfigs/RocketSoldiers/"},
        {FighterID::Tank_Vehicle, "VehicleConfigs/TankVehicles/"},
        {FighterID::Rocket_Vehicle, "VehicleConfigs/RocketVehicles/"},
        {FighterID::Drone_Vehicle, "VehicleConfigs/DroneVehicles/"},
        {FighterID::Nuclear_Vehicle, "VehicleConfigs/NuclearVehicles/"},
        {FighterID::Melee_Soldier, "SoldierConfigs/MeleeAttackSoldiers/"}};
    // Names of the player's fighters come without a kind, so they are looked for in every folder
    // of the map.
    auto isPlayerAsset = [&](const std::string& name) {
        for (auto& [id, folder] : folders)
            if (engine::Resources::Exists(folder + name)) return true;
        return false;
    };
    for (const LevelConfiguration& band : bands) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        for (const std::string& name : band.ListInitFighterName())
            EXPECT_TRUE(name.rfind("Player_", 0) == 0 && isPlayerAsset(name)) << name;
        // Stricter than the player check: the enemy must exist in the folder of its own kind, so a
        // soldier listed under a vehicle fails.
        for (const FighterConfiguration& kind : band.ListFighterConfiguration())
            for (const EnemyConfiguration& enemy : kind.ListEnemyConfiguration())
                EXPECT_TRUE(engine::Resources::Exists(folders.at(kind.FighterID()) + enemy.EnemyName()))
                    << enemy.EnemyName();
    }

    // The cooldown table names fighters too, and a misspelled one would otherwise go unnoticed.
    auto cooldowns = engine::Resources::Load<CooldownConfigurations>(CooldownConfigurations::AssetName);
    ASSERT_NE(cooldowns, nullptr);
    ASSERT_FALSE(cooldowns->ListCooldownConfiguration().empty());
    for (const CooldownConfiguration& cooldown : cooldowns->ListCooldownConfiguration())
        EXPECT_TRUE(isPlayerAsset(cooldown.FighterName())) << cooldown.FighterName();
    // The same capture is still open, so this count also covers the cooldown table.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Each band's music is the clip of its environment, by a name the sound service can load.
TEST_F(LevelConfigurationTest, ShippedBandsPlayTheMusicOfTheirEnvironment) {
    auto levels = engine::Resources::Load<LevelConfigurations>(LevelConfigurations::AssetName);
    ASSERT_NE(levels, nullptr);
    // A band with an environment not listed here makes music.at throw, so a new environment needs
    // an entry.
    const std::map<EnvironmentType, std::string> music = {{EnvironmentType::Forest, "forestMusic"},
                                                          {EnvironmentType::Desert, "desertMusic"},
                                                          {EnvironmentType::Cemetery, "cemeteryMusic"},
                                                          {EnvironmentType::Snowy, "snowyMusic"},
                                                          {EnvironmentType::Spring, "springMusic"}};
    // Opened after the level table has loaded, so the count at the end concerns the clips.
    engine::LogCapture log;
    for (const LevelConfiguration& band : levels->ListLevelConfiguration()) {
        auto clip = engine::AudioClip::Load(band.BackgroundMusicClip());
        // Stops the case here on a clip that does not load, since the next check reads its name.
        ASSERT_NE(clip, nullptr) << band.BackgroundMusicClip();
        EXPECT_EQ(clip->Name(), music.at(band.EnvironmentType())) << "band from level " << band.MinLevel();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Fighters cost 300 to 1500 coins to unlock and 150 to 400 per upgrade: the coins an average level
// drops should pay for one in a few battles, and later bands should pay more.
TEST_F(LevelConfigurationTest, ShippedCashDropsPayForAFighterInAFewBattles) {
    auto levels = engine::Resources::Load<LevelConfigurations>(LevelConfigurations::AssetName);
    ASSERT_NE(levels, nullptr);
    // Integer draws exclude their upper end; the drop chance is taken as it stands.
    auto mean = [](int minimum, int maximum) { return (minimum + maximum - 1) / 2.0; };
    double previous = 0;
    for (const LevelConfiguration& band : levels->ListLevelConfiguration()) {
        // Expected coins per level are maps times enemies per map times drop chance times coins
        // per drop. For instance 1.5 * 10 * 0.2 * 20 gives 60.
        double coins = mean(band.MinMapAmount(), band.MaxMapAmount()) *
                       mean(band.MinEnemyPerMap(), band.MaxEnemyPerMap()) * band.CashItemFrequency() *
                       mean(band.MinCashAmount(), band.MaxCashAmount());
        // At this floor the cheapest upgrade, 150 coins, takes four average battles and the
        // cheapest fighter, 300 coins, takes eight.
        EXPECT_GE(coins, 40) << "band from level " << band.MinLevel();
        EXPECT_LE(coins, 400) << "band from level " << band.MinLevel();
        // Equal income passes; a drop from one band to the next does not. The first band is
        // compared with 0.
        EXPECT_GE(coins, previous) << "band from level " << band.MinLevel();
        previous = coins;
    }
}

TEST_F(LevelConfigurationTest, ShippedDailyRewardsAreNineDaysInOrder) {
    engine::LogCapture log;
    auto rewards = engine::Resources::Load<DailyRewardConfigurations>(DailyRewardConfigurations::AssetName);
    ASSERT_NE(rewards, nullptr);
    const auto& days = rewards->ListDailyRewardConfiguration();
    // Must stop the case on a wrong size, because days[8] is read further down.
    ASSERT_EQ(days.size(), 9u);
    for (std::size_t i = 0; i < days.size(); i++) {
        // The position in the list has to equal the day's number, which rules out swapped and
        // repeated days.
        EXPECT_EQ(days[i].DayType(), static_cast<DayType>(i));
        EXPECT_GT(days[i].CoinAmount(), 0);
    }
    // Days are numbered from 0 while their names start at 1, so index 8 is DAY_9.
    EXPECT_EQ(DayTypeName(days[8].DayType()), "DAY_9");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelConfigurationTest, DailyRewardDayMustNameADay) {
    DailyRewardConfiguration day;
    engine::LogCapture log;
    // The days run from 0 to 8, so 9 is one past the last. No day can be assumed for it, and the
    // record is refused.
    EXPECT_FALSE(ReadRecord(json{{"dayType", 9}, {"coinAmount", 10}}, day));
    // A negative amount can be mended, so this record is kept with 0 coins.
    EXPECT_TRUE(ReadRecord(json{{"dayType", 2}, {"coinAmount", -10}}, day));
    EXPECT_EQ(day.DayType(), DayType::DAY_3);
    EXPECT_EQ(day.CoinAmount(), 0);
    // One error from each of the two reads, the refused one and the mended one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
