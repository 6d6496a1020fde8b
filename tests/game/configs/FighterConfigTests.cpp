/*
 * Checks that fighter kinds map to their folders and config class names, that the shipped JSON
 * assets load, and that faulty assets are refused with an error naming the file and the field.
 * ShippedAssetsTest reads whatever Resources::Root() holds, while LoadingTest and BrokenAssetTest
 * first write reference assets into a TempResources and assert against those known values. A test
 * that adds or replaces files after SetUp writes them, calls Refresh and only then loads. A
 * LogCapture is opened before the loads whose messages a test inspects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConfigTestSupport.h"
#include "engine/Debug.h"
#include "foundation/configs/FighterConfigs.h"

using namespace Varnholt;
using namespace Varnholt::testing;

namespace {

// Builds the list by casting 0 to FighterIDCount - 1, so it relies on the enumerators being
// numbered from 0 without gaps. A kind numbered outside that range would be skipped by the shipped
// asset tests.
std::vector<FighterID> AllKinds() {
    std::vector<FighterID> kinds;
    for (int i = 0; i < FighterIDCount; i++) kinds.push_back(static_cast<FighterID>(i));
    return kinds;
}

// ---- The kind table ------------------------------------------------------------------------------

struct KindCase {
    // The kind passed to the three lookups; the other fields are the exact text each lookup must
    // return.
    FighterID kind;
    // Relative to the resource root and ending in a slash, because callers append the asset name
    // directly.
    const char* folder;
    const char* playerClass;
    const char* enemyClass;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as KindCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.playerClass;
}

// One row per kind, written out by hand so that the table under test is compared with independent
// text. The folder and the class name need not match word for word: Melee_Soldier lives in
// MeleeAttackSoldiers and its classes say MeleeAttackSoldier.
const KindCase kindCases[] = {
    {FighterID::Hangun_Soldier, "SoldierConfigs/HandgunSoldiers/", "PlayerHandgunSoldierConfig",
     "EnemyHandgunSoldierConfig"},
    {FighterID::Rifle_Soldier, "SoldierConfigs/RifleSoldiers/", "PlayerRifleSoldierConfig",
     "EnemyRifleSoldierConfig"},
    {FighterID::Shotgun_Soldier, "SoldierConfigs/ShotgunSoldiers/", "PlayerShotgunSoldierConfig",
     "EnemyShotgunSoldierConfig"},
    {FighterID::Machinegun_Soldier, "SoldierConfigs/MachinegunSoldiers/", "PlayerMachinegunSoldierConfig",
     "EnemyMachinegunSoldierConfig"},
    {FighterID::Flamethrower_Soldier, "SoldierConfigs/FlamethrowerSoldiers/",
     "PlayerFlamethrowerSoldierConfig", "EnemyFlamethrowerSoldierConfig"},
    {FighterID::Gatlinggun_Soldier, "SoldierConfigs/GatlinggunSoldiers/", "PlayerGatlinggunSoldierConfig",
     "EnemyGatlinggunSoldierConfig"},
    {FighterID::Rocket_Soldier, "SoldierConfigs/RocketSoldiers/", "PlayerRocketSoldierConfig",
     "EnemyRocketSoldierConfig"},
    {FighterID::Tank_Vehicle, "VehicleConfigs/TankVehicles/", "PlayerTankVehicleConfig",
     "EnemyTankVehicleConfig"},
    {FighterID::Rocket_Vehicle, "VehicleConfigs/RocketVehicles/", "PlayerRocketVehicleConfig",
     "EnemyRocketVehicleConfig"},
    {FighterID::Drone_Vehicle, "VehicleConfigs/DroneVehicles/", "PlayerDroneVehicleConfig",
     "EnemyDroneVehicleConfig"},
    {FighterID::Nuclear_Vehicle, "VehicleConfigs/NuclearVehicles/", "PlayerNuclearVehicleConfig",
     "EnemyNuclearVehicleConfig"},
    {FighterID::Melee_Soldier, "SoldierConfigs/MeleeAttackSoldiers/", "PlayerMeleeAttackSoldierConfig",
     "EnemyMeleeAttackSoldierConfig"},
};

// Combines the common fixture with GetParam(), which hands each test instance one row of
// kindCases.
class KindTableTest : public ConfigTest, public ::testing::WithParamInterface<KindCase> {};

// Runs once per row and uses EXPECT throughout, so one wrong name does not hide the other two.
TEST_P(KindTableTest, KindNamesItsFolderAndClasses) {
    const KindCase& c = GetParam();
    EXPECT_EQ(FighterConfigs::Folder(c.kind), c.folder);
    EXPECT_EQ(FighterConfigs::PlayerClassName(c.kind), c.playerClass);
    EXPECT_EQ(FighterConfigs::EnemyClassName(c.kind), c.enemyClass);
}

// The player class name becomes the suffix of the test name. GoogleTest accepts only letters,
// digits and underscores there and requires each suffix to be unique, which holds as long as no
// two rows share a player class.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTableTest, ::testing::ValuesIn(kindCases),
                         [](const auto& info) { return std::string(info.param.playerClass); });

// ---- The shipped designer assets -------------------------------------------------------------------

using ShippedAssetsTest = ConfigTest;

// Visits the files of each kind twice over: directly from disk to count them by class tag, and
// through FighterConfigs to see that the loader accepts them. Comparing the two shows up assets
// that the loader leaves out.
TEST_F(ShippedAssetsTest, EveryAssetLoadsWithoutErrors) {
    // Opened before the first load and examined after the last, so it covers the messages of all
    // kinds.
    engine::LogCapture log;
    for (FighterID kind : AllKinds()) {
        SCOPED_TRACE(std::string(FighterConfigs::PlayerClassName(kind)));
        std::string folder(FighterConfigs::Folder(kind));
        // Tallied from the class tags in the files, independently of what the loader reports.
        int players = 0, enemies = 0;
        // Walk the files themselves: a misspelt class tag would otherwise just hide an asset.
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Resources::Root() + "/" + folder)) {
            // Adds the file path to any failure in this pass of the loop, next to the player class
            // from the outer trace.
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path());
            // With exceptions turned off, malformed text yields a discarded value instead of a
            // throw. A discarded value is not an object, so the assertion below reports it
            // together with the traced path.
            nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
            // Applies to each directory entry whatever its extension, so a stray file that is not
            // JSON fails here. ASSERT leaves the whole test, and the remaining files and kinds are
            // then not visited.
            ASSERT_TRUE(json.is_object());
            std::string className = json.value("class", "");
            // The loader takes asset names without folder or extension, and stem() strips both.
            std::string name = entry.path().stem().string();
            if (className == FighterConfigs::PlayerClassName(kind)) {
                players++;
                auto config = FighterConfigs::LoadPlayer(kind, name);
                ASSERT_NE(config, nullptr);
                // Level 1 and the asset's own maximum are the two ends of its level range.
                EXPECT_TRUE(PlayerStats(kind, name, 1).has_value());
                EXPECT_TRUE(PlayerStats(kind, name, config->MaxLevel()).has_value());
            } else {
                // Whatever is not tagged as this kind's player class must carry its enemy class. A
                // misspelt player tag therefore fails here instead of being counted quietly as an
                // enemy.
                EXPECT_EQ(className, FighterConfigs::EnemyClassName(kind));
                enemies++;
                EXPECT_TRUE(EnemyStats(kind, name).has_value());
            }
        }
        // An empty folder would pass the loop without a single check, so each kind must supply at
        // least one asset of either side.
        EXPECT_GE(players, 1);
        EXPECT_GE(enemies, 1);
        // The loader must list as many player assets as carry the player tag on disk. With three
        // tagged files and one refused by the loader, this compares 2 with 3 and fails.
        EXPECT_EQ(FighterConfigs::LoadAllPlayers(kind).size(), static_cast<size_t>(players));
    }
    // Warnings count as failures too; only Info lines are tolerated.
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

// A new player starts with every free fighter plus the first tank, so both must exist.
TEST_F(ShippedAssetsTest, NewPlayerGetsTheHandgunSoldierAndTheFirstTank) {
    // Names of the player assets, across all kinds, whose unlock price is 0.
    std::set<std::string> free;
    for (FighterID kind : AllKinds())
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind))
            if (asset.config->CashAmountToUnlock() == 0) free.insert(asset.fighterName);
    EXPECT_TRUE(free.count("Player_Handgun_Soldier_0"));
    // The tank has a price above 0, so it cannot appear in the free set and has to be looked up by
    // name.
    auto tank = FighterConfigs::LoadPlayer(FighterID::Tank_Vehicle, "Player_Tank_Vehicle_0");
    ASSERT_NE(tank, nullptr);
    EXPECT_GT(tank->CashAmountToUnlock(), 0);
}

// A balance check on the shipped numbers, so editing those assets can fail it without any code
// change.
TEST_F(ShippedAssetsTest, LevelOneHandgunSoldierIsWeakerThanATank) {
    auto handgun = Utilities::GetHandgunSoldierParams("Player_Handgun_Soldier_0", 1);
    auto tank = Utilities::GetTankVehicleParams("Player_Tank_Vehicle_0", 1);
    // Both optionals are dereferenced below, so the test must stop here if either is empty.
    ASSERT_TRUE(handgun.has_value() && tank.has_value());
    EXPECT_LT(handgun->HealthAmount(), tank->HealthAmount());
    // Damage times bullets per minute compares output over time: a weapon with less damage per
    // shot could still come out ahead by firing faster. Accuracy is left out of the comparison.
    EXPECT_LT(handgun->DamageAmount() * handgun->BulletPerMinute(),
              tank->DamageAmount() * tank->BulletPerMinute());
}

// ---- Loading by name and by folder ---------------------------------------------------------------

class LoadingTest : public ConfigTest {
protected:
    // Runs before each test, so each one starts from a freshly written reference set whatever an
    // earlier test overwrote.
    void SetUp() override {
        ConfigTest::SetUp();
        WriteReferenceAssets(resources);
    }
    // A fixture member, so it exists before SetUp runs and is destroyed with the fixture after the
    // test.
    TempResources resources;
};

// Samples a few fields from three assets, going through both the typed Load and the kind-based
// LoadPlayer. Whole numbers are compared exactly and float fields with EXPECT_FLOAT_EQ.
TEST_F(LoadingTest, PropertiesHoldTheAssetValues) {
    auto melee = FighterConfigs::Load<PlayerMeleeAttackSoldierConfig>("Player_Melee_Soldier_0");
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->MaxLevel(), 10);
    EXPECT_EQ(melee->CashAmountToUnlock(), 100);
    EXPECT_EQ(melee->CashAmountToUpgrade(), 50);
    EXPECT_EQ(melee->InitAccuracyAmount(), 50);
    EXPECT_FLOAT_EQ(melee->AttackSpeedIncreasePerLevel(), 5);
    auto nuclear = FighterConfigs::LoadPlayer(FighterID::Nuclear_Vehicle, "Player_Nuclear_Vehicle_0");
    ASSERT_NE(nuclear, nullptr);
    EXPECT_EQ(nuclear->MaxLevel(), 5);
    auto enemy = FighterConfigs::Load<EnemyRocketVehicleConfig>("Enemy_Rocket_Vehicle_0");
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->MaxHealthAmount(), 200);
    EXPECT_EQ(enemy->MinRocketPerMinute(), 25);
}

// The file exists and is valid, but its class tag names the enemy class. The refusal must come
// with an error about that field, both for a direct load and for the player form of the params
// call.
TEST_F(LoadingTest, EnemyAssetIsNotFoundAsThePlayerClass) {
    engine::LogCapture log;
    EXPECT_EQ(FighterConfigs::Load<PlayerHandgunSoldierConfig>("Enemy_Handgun_Soldier_0"), nullptr);
    EXPECT_FALSE(Utilities::GetHandgunSoldierParams("Enemy_Handgun_Soldier_0", 1).has_value());
    EXPECT_TRUE(log.Contains("field 'class'", engine::LogLevel::Error));
}

TEST_F(LoadingTest, LoadAllPlayersListsOnlyPlayerAssetsInNameOrder) {
    // The folder now holds the reference player asset, the reference enemy asset and this second
    // player asset. The list must contain exactly the two player ones.
    resources.Write("SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_1",
                    R"({"class": "PlayerHandgunSoldierConfig", "maxLevel": 4, "initHealthAmount": 150,
                        "healthIncreasePerLevel": 50, "initDamageAmount": 3, "damageIncreasePerLevel": 1.2,
                        "initRangeAmount": 8, "rangeIncreasePerLevel": 0.5, "initAccuracyAmount": 50,
                        "accuracyIncreasePerLevel": 2, "initBulletPerMinute": 150, "bulletIncreasePerLevel": 10,
                        "cashAmountToUnlock": 0, "cashAmountToUpgrade": 75})");
    resources.Refresh();
    std::vector<PlayerFighterAsset> assets = FighterConfigs::LoadAllPlayers(FighterID::Hangun_Soldier);
    // The entries are indexed below, so a wrong size has to end the test.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].fighterName, "Player_Handgun_Soldier_0");
    // The two prices differ, 50 in the reference asset and 0 in the one written above, which shows
    // that each name is paired with its own config.
    EXPECT_EQ(assets[0].config->CashAmountToUnlock(), 50);
    EXPECT_EQ(assets[1].fighterName, "Player_Handgun_Soldier_1");
    EXPECT_EQ(assets[1].config->CashAmountToUnlock(), 0);
    EXPECT_EQ(assets[1].config->MaxLevel(), 4);
}

// A saved fighter whose asset was renamed since: an error and no record, so the caller skips it.
TEST_F(LoadingTest, RenamedAssetGivesAnEmptyResultAndAnError) {
    engine::LogCapture log;
    // Passing a level selects the player form and omitting it selects the enemy form. Both must
    // return an empty optional for an unknown name.
    EXPECT_FALSE(Utilities::GetTankVehicleParams("Player_Tank_Vehicle_Old", 3).has_value());
    EXPECT_FALSE(Utilities::GetTankVehicleParams("Enemy_Tank_Vehicle_Old").has_value());
    EXPECT_EQ(FighterConfigs::LoadPlayer(FighterID::Tank_Vehicle, "Player_Tank_Vehicle_Old"), nullptr);
    // The error must carry the folder as well as the name, so that a maintainer can find the file
    // the record points to.
    EXPECT_TRUE(log.Contains("VehicleConfigs/TankVehicles/Player_Tank_Vehicle_Old", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("VehicleConfigs/TankVehicles/Enemy_Tank_Vehicle_Old", engine::LogLevel::Error));
}

// A number outside the enumeration, as a cast from stored data could produce, must give empty
// results rather than fall back to some real kind. The three calls together must log exactly two
// errors.
TEST_F(LoadingTest, ValueThatNamesNoKindGivesNothing) {
    engine::LogCapture log;
    auto notAKind = static_cast<FighterID>(42);
    EXPECT_EQ(FighterConfigs::Folder(notAKind), "");
    EXPECT_EQ(FighterConfigs::LoadPlayer(notAKind, "Player_Handgun_Soldier_0"), nullptr);
    EXPECT_TRUE(FighterConfigs::LoadAllPlayers(notAKind).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// ---- Broken assets ---------------------------------------------------------------------------------

const char* const handgunAsset = R"({"class": "PlayerHandgunSoldierConfig", "maxLevel": 10,
    "initHealthAmount": 150, "healthIncreasePerLevel": 50, "initDamageAmount": 3, "damageIncreasePerLevel": 1.2,
    "initRangeAmount": 8, "rangeIncreasePerLevel": 0.5, "initAccuracyAmount": 50, "accuracyIncreasePerLevel": 2,
    "initBulletPerMinute": 150, "bulletIncreasePerLevel": 10, "cashAmountToUnlock": 50,
    "cashAmountToUpgrade": 50})";

// Like handgunAsset above, this is valid as it stands, so a case built from it fails only because
// of its own edit. A new required field must be added here too, or the cases would start failing
// for the wrong reason.
const char* const enemyHandgunAsset = R"({"class": "EnemyHandgunSoldierConfig", "minHealthAmount": 100,
    "maxHealthAmount": 120, "minDamageAmount": 3, "maxDamageAmount": 4, "minRangeAmount": 7, "maxRangeAmount": 8,
    "minAccuracyAmount": 40, "maxAccuracyAmount": 45, "minBulletPerMinute": 100, "maxBulletPerMinute": 120})";

// Parses a fresh copy, lets the edit change it in place and returns the text, so cases cannot
// affect one another. The base text is parsed with exceptions on, so a typo in it throws while the
// cases are being built.
std::string Edited(const char* asset, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json json = nlohmann::json::parse(asset);
    edit(json);
    return json.dump();
}

struct BrokenCase {
    // Doubles as the test name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    bool enemy;            // the broken asset is Enemy_Handgun_Soldier_0, else Player_Handgun_Soldier_0
    std::string text;      // what the file holds
    const char* fragment;  // the field (or the fault) the error must name
};

// Prints the label alone instead of the raw contents of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

// Each case spoils one thing: a field is absent, has the wrong type, is out of range or
// contradicts another, the class tag is wrong, or the text is no JSON object at all.
std::vector<BrokenCase> BrokenCases() {
    // The edit parameter is auto because each lambda has its own type; Edited then wraps it in a
    // std::function.
    auto player = [](const char* label, auto edit, const char* fragment) {
        return BrokenCase{label, false, Edited(handgunAsset, edit), fragment};
    };
    auto enemy = [](const char* label, auto edit, const char* fragment) {
        return BrokenCase{label, true, Edited(enemyHandgunAsset, edit), fragment};
    };
    using J = nlohmann::json;
    // The type cases matter because the JSON library's own conversion to int would accept them,
    // turning 150.5 into 150 and true into 1. HugeInt is similar: 99999999999 cut down to 32 bits
    // is 1215752191, a positive number that a plain range check would let through. In the enemy
    // cases the edited maximum of 90 or 50 falls below the untouched minimum of 100.
    return {
        player(
            "MissingField", [](J& j) { j.erase("initDamageAmount"); }, "'initDamageAmount' is missing"),
        player(
            "MissingPrice", [](J& j) { j.erase("cashAmountToUpgrade"); }, "'cashAmountToUpgrade' is missing"),
        player(
            "TextForNumber", [](J& j) { j["maxLevel"] = "ten"; }, "'maxLevel' must be a whole number"),
        player(
            "FractionForInt", [](J& j) { j["initBulletPerMinute"] = 150.5; },
            "'initBulletPerMinute' must be a whole"),
        player(
            "BoolForInt", [](J& j) { j["initAccuracyAmount"] = true; },
            "'initAccuracyAmount' must be a whole"),
        player(
            "ZeroRange", [](J& j) { j["initRangeAmount"] = 0; }, "'initRangeAmount' is 0, must be > 0"),
        player(
            "NegativeIncrease", [](J& j) { j["healthIncreasePerLevel"] = -5; },
            "'healthIncreasePerLevel' is -5"),
        player(
            "MaxLevelZero", [](J& j) { j["maxLevel"] = 0; }, "'maxLevel' is 0"),
        player(
            "ZeroFireRate", [](J& j) { j["initBulletPerMinute"] = 0; }, "'initBulletPerMinute' is 0"),
        player(
            "NegativePrice", [](J& j) { j["cashAmountToUnlock"] = -50; }, "'cashAmountToUnlock' is -50"),
        player(
            "HugeInt", [](J& j) { j["bulletIncreasePerLevel"] = 99999999999LL; },
            "'bulletIncreasePerLevel' is"),
        player(
            "WrongClassTag", [](J& j) { j["class"] = "PlayerRifleSoldierConfig"; }, "field 'class'"),
        player(
            "NoClassTag", [](J& j) { j.erase("class"); }, "field 'class'"),
        {"MalformedJson", false, R"({"class": "PlayerHandgunSoldierConfig", "maxLevel": )",
         "not a JSON object"},
        {"ArrayInsteadOfObject", false, "[1, 2, 3]", "not a JSON object"},
        {"EmptyFile", false, "", "not a JSON object"},
        enemy(
            "EnemyMaxBelowMin", [](J& j) { j["maxHealthAmount"] = 90; },
            "'maxHealthAmount' is 90, below minHealthAmount"),
        enemy(
            "EnemyIntMaxBelowMin", [](J& j) { j["maxBulletPerMinute"] = 50; }, "'maxBulletPerMinute' is 50"),
        enemy(
            "EnemyMissingField", [](J& j) { j.erase("minAccuracyAmount"); },
            "'minAccuracyAmount' is missing"),
    };
}

// Inherits the reference assets from LoadingTest, so a valid player and a valid enemy handgun
// asset exist before the test replaces one of them.
class BrokenAssetTest : public LoadingTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssetTest, ErrorNamesFileAndFieldAndTheFighterIsLeftOut) {
    const BrokenCase& c = GetParam();
    std::string name = c.enemy ? "Enemy_Handgun_Soldier_0" : "Player_Handgun_Soldier_0";
    // Overwrites the reference asset of the same name. The returned text identifies the file and
    // is searched for in the log below.
    std::string file = resources.Write("SoldierConfigs/HandgunSoldiers/" + name, c.text);
    // A sound asset beside the broken one is still listed.
    resources.Write("SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_1", handgunAsset);
    resources.Refresh();

    // Opened after the files are in place, so it holds only what the loads report.
    engine::LogCapture log;
    for (int call = 0; call < 2; call++) {  // the broken asset stays refused once cached
        if (c.enemy) {
            EXPECT_FALSE(Utilities::GetHandgunSoldierParams(name).has_value());
        } else {
            EXPECT_FALSE(Utilities::GetHandgunSoldierParams(name, 1).has_value());
            EXPECT_EQ(FighterConfigs::LoadPlayer(FighterID::Hangun_Soldier, name), nullptr);
        }
    }
    // File and fragment must appear in the same error line; two lines with one each would not tell
    // the reader which file has which fault.
    bool named = false;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(file) != std::string::npos &&
            line.text.find(c.fragment) != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "no error naming " << file << " and " << c.fragment;

    std::vector<PlayerFighterAsset> listed = FighterConfigs::LoadAllPlayers(FighterID::Hangun_Soldier);
    // Guards the back() call below, which is undefined on an empty vector.
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back().fighterName, "Player_Handgun_Soldier_1");
    // A broken enemy leaves the reference player asset intact, so it is listed with the added one,
    // giving 2. A broken player asset drops out and only the added one remains, giving 1.
    EXPECT_EQ(listed.size(), c.enemy ? 2u : 1u);
}

// BrokenCases() runs while the tests are being registered, before any test body, and the cases are
// copied into the generator.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenAssetTest, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
