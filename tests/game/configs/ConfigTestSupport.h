/*
 * Lets configuration tests run on assets they write themselves and compare fighter stats of
 * different kinds in one form. TempResources points the engine at an empty folder,
 * WriteReferenceAssets fills it with a player and an enemy asset for each kind, and the index is
 * refreshed so that they can be loaded. PlayerStats and EnemyStats then call the getter for a
 * FighterID and reduce its record to five floats through Lift and the Of overloads. The resources
 * root is global to the engine, so TempResources must stay alive for as long as the test loads
 * from it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Loop.h"
#include "engine/Resources.h"
#include "foundation/Enums.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt::testing {

// A resources root of its own in the temp folder, used in place of the shipped one while alive.
class TempResources {
public:
    // Must be created while a test is running, since current_test_info is null otherwise. The
    // folder name comes from the suite and test names, so two objects alive in the same test would
    // share one folder and the second would empty it.
    TempResources() : previousRoot(engine::Resources::Root()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = "varnholt_configs_" + std::string(test->test_suite_name()) + "_" + test->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders.
        // Suite Kinds/Stats with test Reads/3 becomes varnholt_configs_Kinds_Stats_Reads_3.
        for (char& c : folder)
            if (c == '/') c = '_';
        root = std::filesystem::temp_directory_path() / folder;
        // An interrupted run can leave its files behind, and they would be indexed along with the
        // new ones. The folder is therefore emptied and recreated before it becomes the root.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root.string());
    }
    ~TempResources() {
        // The old root comes back first, so the engine no longer points at the folder when it is
        // deleted.
        engine::Resources::SetRoot(previousRoot);
        std::error_code ignored;
        // The error_code form reports failure without throwing, which matters in a destructor: a
        // file that cannot be deleted does not end the test run.
        std::filesystem::remove_all(root, ignored);
    }

    // Writes `text` as resources/<name>.json; call Refresh() before loading what was added.
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = root / (name + ".json");
        // The name may contain folders, as in SoldierConfigs/RifleSoldiers/..., and an ofstream
        // does not create them.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once. Writing the same name again replaces the content, and
        // binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // The index is built once per root, so files written afterwards need a rescan.
    void Refresh() { engine::Resources::SetRoot(root.string()); }

private:
    // Read before SetRoot is called in the constructor, since afterwards the engine would return
    // the temp folder.
    std::string previousRoot;
    std::filesystem::path root;
};

// The five stats of any kind's record, in the rows the upgrade panels show: health, damage, range,
// then the two kind stats (accuracy and bullets, fuel and recover, radius and rockets, attack speed
// and accuracy for the melee soldier).
struct Stats {
    // The Of overloads fill these by position, so reordering the members would silently swap
    // stats.
    float health = 0, damage = 0, range = 0, fourth = 0, fifth = 0;
};

// Braces reject an implicit narrowing conversion, hence the explicit cast of the rate to float.
inline Stats Of(const BulletFighterParams& p) {
    return {p.HealthAmount(), p.DamageAmount(), p.RangeAmount(), p.AccuracyAmount(),
            static_cast<float>(p.BulletPerMinute())};
}
// The fourth value is the damage radius here, so it cannot be compared with the fourth value of a
// bullet kind.
inline Stats Of(const LauncherFighterParams& p) {
    return {p.HealthAmount(), p.DamageAmount(), p.RangeAmount(), p.DamageRadius(),
            static_cast<float>(p.RocketPerMinute())};
}
inline Stats Of(const FlamethrowerSoldierParams& p) {
    return {p.HealthAmount(), p.DamageAmount(), p.RangeAmount(), p.FuelAmount(), p.FuelRecover()};
}
// Accuracy sits in the fifth place here, while the bullet kinds have it in the fourth.
inline Stats Of(const MeleeAttackSoldierParams& p) {
    return {p.HealthAmount(), p.DamageAmount(), p.RangeAmount(), p.AttackSpeed(), p.AccuracyAmount()};
}
// Keeps "no record" apart from a record of zeros: an empty optional stays empty, and a filled one
// goes to the Of overload that fits its type. A getter with a new record type needs an Of overload
// for it.
template <class Params>
std::optional<Stats> Lift(const std::optional<Params>& params) {
    if (!params) return std::nullopt;
    return Of(*params);
}

// The player form of the kind's getter.
inline std::optional<Stats> PlayerStats(FighterID kind, std::string_view name, int level) {
    // There is no default case, so a compiler can warn when a new FighterID has no getter here.
    switch (kind) {
        case FighterID::Hangun_Soldier:
            return Lift(Utilities::GetHandgunSoldierParams(name, level));
        case FighterID::Rifle_Soldier:
            return Lift(Utilities::GetRifleSoldierParams(name, level));
        case FighterID::Shotgun_Soldier:
            return Lift(Utilities::GetShotgunSoldierParams(name, level));
        case FighterID::Machinegun_Soldier:
            return Lift(Utilities::GetMachinegunSoldierParams(name, level));
        case FighterID::Flamethrower_Soldier:
            return Lift(Utilities::GetFlamethrowerSoldierParams(name, level));
        case FighterID::Gatlinggun_Soldier:
            return Lift(Utilities::GetGatlinggunSoldierParams(name, level));
        case FighterID::Rocket_Soldier:
            return Lift(Utilities::GetRocketSoldierParams(name, level));
        case FighterID::Tank_Vehicle:
            return Lift(Utilities::GetTankVehicleParams(name, level));
        case FighterID::Rocket_Vehicle:
            return Lift(Utilities::GetRocketVehicleParams(name, level));
        case FighterID::Drone_Vehicle:
            return Lift(Utilities::GetDroneVehicleParams(name, level));
        case FighterID::Nuclear_Vehicle:
            return Lift(Utilities::GetNuclearVehicleParams(name, level));
        case FighterID::Melee_Soldier:
            return Lift(Utilities::GetMeleeAttackSoldierParams(name, level));
    }
    // Reached by a value that matches no case, which gives the same empty result as a getter that
    // finds nothing.
    return std::nullopt;
}

// The enemy form of the kind's getter.
inline std::optional<Stats> EnemyStats(FighterID kind, std::string_view name) {
    // Calling the same getters without a level selects their enemy overloads. A new kind has to be
    // added to this switch as well as to the one in PlayerStats.
    switch (kind) {
        case FighterID::Hangun_Soldier:
            return Lift(Utilities::GetHandgunSoldierParams(name));
        case FighterID::Rifle_Soldier:
            return Lift(Utilities::GetRifleSoldierParams(name));
        case FighterID::Shotgun_Soldier:
            return Lift(Utilities::GetShotgunSoldierParams(name));
        case FighterID::Machinegun_Soldier:
            return Lift(Utilities::GetMachinegunSoldierParams(name));
        case FighterID::Flamethrower_Soldier:
            return Lift(Utilities::GetFlamethrowerSoldierParams(name));
        case FighterID::Gatlinggun_Soldier:
            return Lift(Utilities::GetGatlinggunSoldierParams(name));
        case FighterID::Rocket_Soldier:
            return Lift(Utilities::GetRocketSoldierParams(name));
        case FighterID::Tank_Vehicle:
            return Lift(Utilities::GetTankVehicleParams(name));
        case FighterID::Rocket_Vehicle:
            return Lift(Utilities::GetRocketVehicleParams(name));
        case FighterID::Drone_Vehicle:
            return Lift(Utilities::GetDroneVehicleParams(name));
        case FighterID::Nuclear_Vehicle:
            return Lift(Utilities::GetNuclearVehicleParams(name));
        case FighterID::Melee_Soldier:
            return Lift(Utilities::GetMeleeAttackSoldierParams(name));
    }
    return std::nullopt;
}

// Assets with the starting values of new assets, except the nuclear launcher's maxLevel of 5, so one
// kind's maximum is not 10. The stat tables of the tests are computed by hand from these numbers.
inline void WriteReferenceAssets(TempResources& resources) {
    // The fragments are joined as plain text. This one and accuracy end in a comma, so another
    // field must follow, while prices has no trailing comma and closes the object, so it must come
    // last.
    const std::string soldier =
        R"("maxLevel": 10, "initHealthAmount": 150, "healthIncreasePerLevel": 50, "initDamageAmount": 3,
           "damageIncreasePerLevel": 1.2, "initRangeAmount": 8, "rangeIncreasePerLevel": 0.5,)";
    const std::string accuracy = R"("initAccuracyAmount": 50, "accuracyIncreasePerLevel": 2,)";
    const std::string prices = R"("cashAmountToUnlock": 50, "cashAmountToUpgrade": 50})";
    // Opens the object and writes the class field, leaving the closing brace to the body. A body
    // that does not end with prices or its own brace gives invalid JSON.
    auto player = [&](const std::string& name, const std::string& className, const std::string& body) {
        resources.Write(name, R"({"class": ")" + className + "\", " + body);
    };
    player("SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_0", "PlayerHandgunSoldierConfig",
           soldier + accuracy + R"("initBulletPerMinute": 150, "bulletIncreasePerLevel": 10,)" + prices);
    player("SoldierConfigs/RifleSoldiers/Player_Rifle_Soldier_0", "PlayerRifleSoldierConfig",
           soldier + accuracy + R"("initBulletPerMinute": 150, "bulletIncreasePerLevel": 10,)" + prices);
    player("SoldierConfigs/MachinegunSoldiers/Player_Machinegun_Soldier_0", "PlayerMachinegunSoldierConfig",
           soldier + accuracy + R"("initBulletPerMinute": 150, "bulletIncreasePerLevel": 10,)" + prices);
    player("SoldierConfigs/ShotgunSoldiers/Player_Shotgun_Soldier_0", "PlayerShotgunSoldierConfig",
           soldier + accuracy + R"("initBulletPerMinute": 30, "bulletIncreasePerLevel": 5,)" + prices);
    player("SoldierConfigs/GatlinggunSoldiers/Player_Gatlinggun_Soldier_0", "PlayerGatlinggunSoldierConfig",
           soldier + accuracy + R"("initBulletPerMinute": 200, "bulletIncreasePerLevel": 15,)" + prices);
    // This kind has fuel and recovery in place of accuracy and a firing rate, so the accuracy
    // fragment is left out.
    player("SoldierConfigs/FlamethrowerSoldiers/Player_Flamethrower_Soldier_0",
           "PlayerFlamethrowerSoldierConfig",
           soldier +
               R"("initFuelAmount": 30, "fuelIncreasePerLevel": 2, "initFuelRecover": 5,
                  "recoverIncreasePerLevel": 0.5,)" +
               prices);
    player("SoldierConfigs/RocketSoldiers/Player_Rocket_Soldier_0", "PlayerRocketSoldierConfig",
           soldier +
               R"("initDamageRadius": 3, "radiusIncreasePerLevel": 0.5, "initRocketPerMinute": 60,
                  "rocketIncreasePerLevel": 10,)" +
               prices);
    // Unlocking costs 100 here instead of 50, so the prices and the closing brace are written out
    // rather than taken from the shared fragment.
    player("SoldierConfigs/MeleeAttackSoldiers/Player_Melee_Soldier_0", "PlayerMeleeAttackSoldierConfig",
           soldier + accuracy + R"("initAttackSpeed": 60, "attackSpeedIncreasePerLevel": 5,)" +
               R"("cashAmountToUnlock": 100, "cashAmountToUpgrade": 50})");
    // Shares the soldier numbers for health, damage and range but has its own accuracy, 35 with a
    // step of 0.5, so the shared accuracy fragment must not be added as well.
    player("VehicleConfigs/TankVehicles/Player_Tank_Vehicle_0", "PlayerTankVehicleConfig",
           soldier +
               R"("initAccuracyAmount": 35, "accuracyIncreasePerLevel": 0.5, "initBulletPerMinute": 150,
                  "bulletIncreasePerLevel": 10,)" +
               prices);
    // Health starts at 60 and damage at 8, so the soldier fragment does not fit and the fields are
    // written in full.
    player("VehicleConfigs/DroneVehicles/Player_Drone_Vehicle_0", "PlayerDroneVehicleConfig",
           R"("maxLevel": 10, "initHealthAmount": 60, "healthIncreasePerLevel": 15, "initDamageAmount": 8,
              "damageIncreasePerLevel": 1.5, "initRangeAmount": 8, "rangeIncreasePerLevel": 0.5,
              "initAccuracyAmount": 45, "accuracyIncreasePerLevel": 2, "initBulletPerMinute": 150,
              "bulletIncreasePerLevel": 10,)" +
               prices);
    player("VehicleConfigs/RocketVehicles/Player_Rocket_Vehicle_0", "PlayerRocketVehicleConfig",
           R"("maxLevel": 10, "initHealthAmount": 100, "healthIncreasePerLevel": 25, "initDamageAmount": 8,
              "damageIncreasePerLevel": 1.2, "initRangeAmount": 8, "rangeIncreasePerLevel": 0.5,
              "initDamageRadius": 3, "radiusIncreasePerLevel": 0.5, "initRocketPerMinute": 30,
              "rocketIncreasePerLevel": 5,)" +
               prices);
    // With maxLevel 5, a test that assumes 10 levels for each kind fails on this asset.
    player("VehicleConfigs/NuclearVehicles/Player_Nuclear_Vehicle_0", "PlayerNuclearVehicleConfig",
           R"("maxLevel": 5, "initHealthAmount": 200, "healthIncreasePerLevel": 50, "initDamageAmount": 10,
              "damageIncreasePerLevel": 2, "initRangeAmount": 15, "rangeIncreasePerLevel": 1,
              "initDamageRadius": 5, "radiusIncreasePerLevel": 1, "initRocketPerMinute": 20,
              "rocketIncreasePerLevel": 5,)" +
               prices);

    // Unlike the player helper, this one adds the closing brace itself. The ranges text must
    // therefore end in a comma and kindStats must not.
    auto enemy = [&](const std::string& name, const std::string& className, const std::string& ranges,
                     const std::string& kindStats) {
        resources.Write(name, R"({"class": ")" + className + "\", " + ranges + kindStats + "}");
    };
    // Takes minimum and maximum pairs for health, damage and range, in that order. For example,
    // ranges(100, 120, 3, 4, 7, 8) writes health 100 to 120, damage 3 to 4 and range 7 to 8, with
    // a trailing comma for the kind's own fields.
    auto ranges = [](int h0, int h1, int d0, int d1, int r0, int r1) {
        return "\"minHealthAmount\": " + std::to_string(h0) + ", \"maxHealthAmount\": " + std::to_string(h1) +
               ", \"minDamageAmount\": " + std::to_string(d0) +
               ", \"maxDamageAmount\": " + std::to_string(d1) +
               ", \"minRangeAmount\": " + std::to_string(r0) + ", \"maxRangeAmount\": " + std::to_string(r1) +
               ", ";
    };
    // Accuracy pair first, then bullets per minute. It ends without a comma because it is the last
    // part of the object.
    auto bullets = [](int a0, int a1, int b0, int b1) {
        return "\"minAccuracyAmount\": " + std::to_string(a0) +
               ", \"maxAccuracyAmount\": " + std::to_string(a1) +
               ", \"minBulletPerMinute\": " + std::to_string(b0) +
               ", \"maxBulletPerMinute\": " + std::to_string(b1);
    };
    // Damage radius pair first, then rockets per minute; rockets(3, 4, 40, 45) writes a radius of
    // 3 to 4 and 40 to 45 rockets. Like bullets, it leaves no trailing comma.
    auto rockets = [](int r0, int r1, int n0, int n1) {
        return "\"minDamageRadius\": " + std::to_string(r0) + ", \"maxDamageRadius\": " + std::to_string(r1) +
               ", \"minRocketPerMinute\": " + std::to_string(n0) +
               ", \"maxRocketPerMinute\": " + std::to_string(n1);
    };
    enemy("SoldierConfigs/HandgunSoldiers/Enemy_Handgun_Soldier_0", "EnemyHandgunSoldierConfig",
          ranges(100, 120, 3, 4, 7, 8), bullets(40, 45, 100, 120));
    enemy("SoldierConfigs/RifleSoldiers/Enemy_Rifle_Soldier_0", "EnemyRifleSoldierConfig",
          ranges(120, 140, 4, 5, 8, 9), bullets(40, 45, 120, 140));
    enemy("SoldierConfigs/MachinegunSoldiers/Enemy_Machinegun_Soldier_0", "EnemyMachinegunSoldierConfig",
          ranges(90, 100, 6, 7, 8, 9), bullets(50, 55, 130, 150));
    enemy("SoldierConfigs/ShotgunSoldiers/Enemy_Shotgun_Soldier_0", "EnemyShotgunSoldierConfig",
          ranges(100, 110, 5, 6, 10, 11), bullets(40, 45, 50, 70));
    enemy("SoldierConfigs/GatlinggunSoldiers/Enemy_Gatlinggun_Soldier_0", "EnemyGatlinggunSoldierConfig",
          ranges(90, 110, 4, 5, 10, 11), bullets(35, 40, 200, 220));
    enemy("SoldierConfigs/FlamethrowerSoldiers/Enemy_Flamethrower_Soldier_0",
          "EnemyFlamethrowerSoldierConfig", ranges(100, 120, 3, 4, 9, 10),
          R"("minFuelAmount": 20, "maxFuelAmount": 30, "minFuelRecover": 4, "maxFuelRecover": 6)");
    enemy("SoldierConfigs/RocketSoldiers/Enemy_Rocket_Soldier_0", "EnemyRocketSoldierConfig",
          ranges(100, 120, 6, 7, 9, 10), rockets(3, 4, 40, 45));
    // Only the attack speed is given as a kind stat; the player's melee asset also has accuracy
    // fields.
    enemy("SoldierConfigs/MeleeAttackSoldiers/Enemy_Melee_Soldier_0", "EnemyMeleeAttackSoldierConfig",
          ranges(100, 120, 6, 8, 2, 3), R"("minAttackSpeed": 40, "maxAttackSpeed": 60)");
    enemy("VehicleConfigs/TankVehicles/Enemy_Tank_Vehicle_0", "EnemyTankVehicleConfig",
          ranges(120, 150, 3, 5, 8, 10), bullets(35, 45, 120, 150));
    enemy("VehicleConfigs/DroneVehicles/Enemy_Drone_Vehicle_0", "EnemyDroneVehicleConfig",
          ranges(60, 80, 7, 9, 8, 10), bullets(45, 55, 120, 150));
    enemy("VehicleConfigs/RocketVehicles/Enemy_Rocket_Vehicle_0", "EnemyRocketVehicleConfig",
          ranges(100, 200, 7, 9, 8, 10), rockets(3, 4, 25, 35));
    enemy("VehicleConfigs/NuclearVehicles/Enemy_Nuclear_Vehicle_0", "EnemyNuclearVehicleConfig",
          ranges(200, 300, 15, 20, 15, 20), rockets(8, 10, 20, 30));
    // The index was built while the folder was still empty, so without this rescan the assets
    // above would not be found. A test that writes more files afterwards has to refresh again.
    resources.Refresh();
}

// Starts and ends each test with a reset engine. It does not redirect the resources; a test makes
// its own TempResources for that. One held as a local in the test body is destroyed before
// TearDown, so the previous root is already back when the last reset runs.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

}  // namespace Varnholt::testing
