/*
 * Puts each soldier kind together from the shared leading fields and one or two stat blocks, and
 * gives it the starting values of a new asset. A default constructor passes these values up to the
 * bases, and Read then replaces them field by field from the asset. The static constants tie a
 * class to its asset tag, folder and FighterID, so they can be used without an object. The five
 * bullet kinds share one Read, while the other three kinds each have their own.
 */
#pragma once

#include <string_view>

#include "engine/Resources.h"
#include "foundation/Enums.h"
#include "foundation/configs/PlayerFighterConfig.h"
#include "foundation/configs/StatBlocks.h"

// The eight player soldier assets. Each kind's player and enemy assets share one folder; the class tag
// of an asset decides which loader finds it.
namespace Varnholt {

// Player soldiers that shoot bullets: accuracy (int) and bullets per minute.
class BulletSoldierConfig : public SoldierConfig, public AccuracyLevels<int>, public BulletRateLevels {
public:
    void Read(engine::AssetReader& asset);

protected:
    // AccuracyLevels needs no template argument here, because inside the class the name already
    // means the inherited AccuracyLevels<int>.
    BulletSoldierConfig(const PlayerFighterDefaults& defaults, int accuracy, int accuracyPerLevel,
                        int bullets, int bulletsPerLevel)
        : SoldierConfig(defaults),
          AccuracyLevels(accuracy, accuracyPerLevel),
          BulletRateLevels(bullets, bulletsPerLevel) {}
};

// With the starting values, level 10 gives accuracy 50 + 2 * 9 = 68 and 150 + 10 * 9 = 240 bullets
// per minute.
class PlayerHandgunSoldierConfig : public BulletSoldierConfig {
public:
    static constexpr std::string_view ClassName = "PlayerHandgunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/HandgunSoldiers/";
    static constexpr FighterID Kind = FighterID::Hangun_Soldier;
    PlayerHandgunSoldierConfig() : BulletSoldierConfig(PlayerFighterDefaults{}, 50, 2, 150, 10) {}
};

class PlayerRifleSoldierConfig : public BulletSoldierConfig {
public:
    static constexpr std::string_view ClassName = "PlayerRifleSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/RifleSoldiers/";
    static constexpr FighterID Kind = FighterID::Rifle_Soldier;
    PlayerRifleSoldierConfig() : BulletSoldierConfig(PlayerFighterDefaults{}, 50, 2, 150, 10) {}
};

// Starts with the same numbers as the handgun and rifle soldiers; the difference between the three
// comes from their assets, not from this code.
class PlayerMachinegunSoldierConfig : public BulletSoldierConfig {
public:
    static constexpr std::string_view ClassName = "PlayerMachinegunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/MachinegunSoldiers/";
    static constexpr FighterID Kind = FighterID::Machinegun_Soldier;
    PlayerMachinegunSoldierConfig() : BulletSoldierConfig(PlayerFighterDefaults{}, 50, 2, 150, 10) {}
};

// Bullets per minute count volleys of four pellets.
class PlayerShotgunSoldierConfig : public BulletSoldierConfig {
public:
    static constexpr std::string_view ClassName = "PlayerShotgunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/ShotgunSoldiers/";
    static constexpr FighterID Kind = FighterID::Shotgun_Soldier;
    // Level 10 gives 30 + 5 * 9 = 75 volleys per minute, which is 300 pellets.
    PlayerShotgunSoldierConfig() : BulletSoldierConfig(PlayerFighterDefaults{}, 50, 2, 30, 5) {}
};

// Has the fastest starting rate of the bullet soldiers: 200 at level 1 and 200 + 15 * 9 = 335 at
// level 10.
class PlayerGatlinggunSoldierConfig : public BulletSoldierConfig {
public:
    static constexpr std::string_view ClassName = "PlayerGatlinggunSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/GatlinggunSoldiers/";
    static constexpr FighterID Kind = FighterID::Gatlinggun_Soldier;
    PlayerGatlinggunSoldierConfig() : BulletSoldierConfig(PlayerFighterDefaults{}, 50, 2, 200, 15) {}
};

// Has no accuracy or rate of fire; fuel limits it instead. From the starting values, level 10
// holds 30 + 2 * 9 = 48 seconds of flame and regains 5 + 0.5 * 9 = 9.5 fuel seconds per second.
class PlayerFlamethrowerSoldierConfig : public SoldierConfig, public FuelLevels {
public:
    static constexpr std::string_view ClassName = "PlayerFlamethrowerSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/FlamethrowerSoldiers/";
    static constexpr FighterID Kind = FighterID::Flamethrower_Soldier;
    PlayerFlamethrowerSoldierConfig() : SoldierConfig(PlayerFighterDefaults{}), FuelLevels(30, 2, 5, 0.5f) {}
    void Read(engine::AssetReader& asset);
};

// The arguments are radius, its increase, rockets and their increase, so level 10 gives a radius
// of 3 + 0.5 * 9 = 7.5 metres and 60 + 10 * 9 = 150 rockets per minute.
class PlayerRocketSoldierConfig : public SoldierConfig, public RocketLevels {
public:
    static constexpr std::string_view ClassName = "PlayerRocketSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/RocketSoldiers/";
    static constexpr FighterID Kind = FighterID::Rocket_Soldier;
    PlayerRocketSoldierConfig() : SoldierConfig(PlayerFighterDefaults{}), RocketLevels(3, 0.5f, 60, 10) {}
    void Read(engine::AssetReader& asset);
};

// The melee reach stays at initRangeAmount at every level; rangeIncreasePerLevel is read but unused.
class PlayerMeleeAttackSoldierConfig : public SoldierConfig,
                                       public AccuracyLevels<int>,
                                       public AttackSpeedLevels {
public:
    static constexpr std::string_view ClassName = "PlayerMeleeAttackSoldierConfig";
    static constexpr std::string_view Folder = "SoldierConfigs/MeleeAttackSoldiers/";
    static constexpr FighterID Kind = FighterID::Melee_Soldier;
    PlayerMeleeAttackSoldierConfig()
        : SoldierConfig(MeleeDefaults()), AccuracyLevels(50, 2), AttackSpeedLevels(60, 5) {}
    void Read(engine::AssetReader& asset);

private:
    // Changes only the unlock price, from 50 to 100. It must be static, since it runs to build the
    // argument of the base constructor, before this object's bases exist.
    static PlayerFighterDefaults MeleeDefaults() {
        PlayerFighterDefaults defaults;
        defaults.cashAmountToUnlock = 100;
        return defaults;
    }
};

}  // namespace Varnholt
