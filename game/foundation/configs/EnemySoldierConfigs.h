/*
 * Ties each enemy soldier kind to its asset class, resource folder and starting values.
 * FighterConfigs builds the asset path and words its errors from the static names, and the
 * constructor's values stand until Read replaces them from JSON. A missing health, damage or range
 * field makes the asset invalid, so these numbers are no fallback for it. Bullet and rocket
 * soldiers inherit Read from their base; the flamethrower and melee classes bring their own.
 */
#pragma once

#include <string_view>

#include "foundation/Enums.h"
#include "foundation/configs/EnemyFighterConfig.h"
#include "foundation/configs/StatBlocks.h"

// The enemy assets: every stat is a range that each new enemy draws from. Float ranges include both
// ends; int ranges exclude their upper end.
namespace Varnholt {

class EnemyHandgunSoldierConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyHandgunSoldierConfig";
    // The closing slash is needed because Load appends the fighter name directly.
    static constexpr std::string_view Folder = "SoldierConfigs/HandgunSoldiers/";
    static constexpr FighterID Kind = FighterID::Hangun_Soldier;
    // The braces hold health, damage and range as minimum and maximum pairs; accuracy and bullets
    // per minute follow. As int ranges, 40 and 45 give 40 to 44, and 100 and 120 give 100 to 119.
    EnemyHandgunSoldierConfig() : EnemyBulletFighterConfig({100, 120, 3, 4, 7, 8}, 40, 45, 100, 120) {}
};

class EnemyRifleSoldierConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyRifleSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/RifleSoldiers/";
    static constexpr FighterID Kind = FighterID::Rifle_Soldier;
    EnemyRifleSoldierConfig() : EnemyBulletFighterConfig({120, 140, 4, 5, 8, 9}, 40, 45, 120, 140) {}
};

class EnemyMachinegunSoldierConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyMachinegunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/MachinegunSoldiers/";
    static constexpr FighterID Kind = FighterID::Machinegun_Soldier;
    EnemyMachinegunSoldierConfig() : EnemyBulletFighterConfig({90, 100, 6, 7, 8, 9}, 50, 55, 130, 150) {}
};

class EnemyShotgunSoldierConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyShotgunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/ShotgunSoldiers/";
    static constexpr FighterID Kind = FighterID::Shotgun_Soldier;
    // Through CalculateRateOfFire, 50 bullets per minute is 1.2 seconds between shots, against 0.3
    // seconds for the gatling gun's 200.
    EnemyShotgunSoldierConfig() : EnemyBulletFighterConfig({100, 110, 5, 6, 10, 11}, 40, 45, 50, 70) {}
};

class EnemyGatlinggunSoldierConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyGatlinggunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/GatlinggunSoldiers/";
    static constexpr FighterID Kind = FighterID::Gatlinggun_Soldier;
    EnemyGatlinggunSoldierConfig() : EnemyBulletFighterConfig({90, 110, 4, 5, 10, 11}, 35, 40, 200, 220) {}
};

class EnemyFlamethrowerSoldierConfig : public EnemyFighterConfig, public FuelRange {
public:
    static constexpr std::string_view ClassName = "EnemyFlamethrowerSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/FlamethrowerSoldiers/";
    static constexpr FighterID Kind = FighterID::Flamethrower_Soldier;
    EnemyFlamethrowerSoldierConfig() : EnemyFighterConfig({100, 120, 3, 4, 9, 10}), FuelRange(20, 30, 4, 6) {}
    // EnemyFighterConfig offers ReadRanges but no Read, so this class supplies one. It is not
    // virtual: call it on the concrete class.
    void Read(engine::AssetReader& asset);
};

class EnemyRocketSoldierConfig : public EnemyLauncherFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyRocketSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/RocketSoldiers/";
    static constexpr FighterID Kind = FighterID::Rocket_Soldier;
    // After the shared pairs come the damage radius in metres, 3 to 4, and rockets per minute,
    // drawn as 40 to 44.
    EnemyRocketSoldierConfig() : EnemyLauncherFighterConfig({100, 120, 6, 7, 9, 10}, 3, 4, 40, 45) {}
};

// A melee enemy has no accuracy.
class EnemyMeleeAttackSoldierConfig : public EnemyFighterConfig, public AttackSpeedRange {
public:
    static constexpr std::string_view ClassName = "EnemyMeleeAttackSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/MeleeAttackSoldiers/";
    static constexpr FighterID Kind = FighterID::Melee_Soldier;
    // The range of 2 to 3 metres is the shortest here; the next is the handgun's 7 to 8.
    EnemyMeleeAttackSoldierConfig() : EnemyFighterConfig({100, 120, 6, 8, 2, 3}), AttackSpeedRange(40, 60) {}
    void Read(engine::AssetReader& asset);
};

}  // namespace Varnholt
