/*
 * Builds the statistics record of a fighter from the asset found under its name. Getters that take
 * a level go through PlayerParams, which computes start value plus increase per level; getters
 * without one go through EnemyParams, which draws from the asset's ranges. Both templates load the
 * asset, fill health, damage and range, then call a lambda for the stats of the kind. A failed
 * load, already logged by FighterConfigs, comes out as an empty optional, so callers must test the
 * result. Two enemy calls for one name can differ.
 */
#include "foundation/configs/FighterParamsUtilities.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {
namespace {

// ---- Player form --------------------------------------------------------------------------------

int LevelIndex(const PlayerFighterConfig& config, std::string_view fighterName, int level) {
    // A level of 0 or -3 is raised to 1 with a warning; without this the index would go negative
    // and pull stats below their start values.
    if (level < 1) {
        engine::Debug::LogWarning("Fighter '" + engine::Debug::Clip(fighterName) + "': level " +
                                  std::to_string(level) + " is below 1; using level 1");
        level = 1;
    }
    // Levels past the top are capped without a message: level 12 with a MaxLevel of 10 gives index
    // 9. Level 1 gives index 0 and so exactly the start values. MaxLevel must be at least 1 to
    // keep the index from going negative.
    return std::min(level, config.MaxLevel()) - 1;
}

// The overload follows the asset's field types: int pairs stay in int, float pairs in float.
int Levelled(int init, int perLevel, int index) {
    // Start 40 with 2 per level at index 3 gives 46, exact in int.
    return init + perLevel * index;
}
// Start and increase must share one type: an int start with a float increase matches neither
// overload better and does not compile.
float Levelled(float init, float perLevel, int index) {
    return init + perLevel * static_cast<float>(index);
}

template <class Params, class Config, class FillKind>
std::optional<Params> PlayerParams(std::string_view fighterName, int level, FillKind fillKind) {
    std::shared_ptr<const Config> config = FighterConfigs::Load<Config>(fighterName);
    if (!config) return std::nullopt;
    int index = LevelIndex(*config, fighterName, level);
    // Starts with zeros, so a stat that fillKind leaves out stays 0.
    Params params;
    params.SetHealthAmount(Levelled(config->InitHealthAmount(), config->HealthIncreasePerLevel(), index));
    params.SetDamageAmount(Levelled(config->InitDamageAmount(), config->DamageIncreasePerLevel(), index));
    params.SetRangeAmount(Levelled(config->InitRangeAmount(), config->RangeIncreasePerLevel(), index));
    // Runs after the shared stats, so a kind can replace one of them, as the melee soldier does
    // with its range.
    fillKind(*config, index, params);
    return params;
}

// Serves the five bullet soldiers, the tank and the drone: config may be any class with these
// getters, and params binds to the base their records share.
const auto bulletLevels = [](const auto& config, int index, BulletFighterParams& params) {
    params.SetAccuracyAmount(
        static_cast<float>(Levelled(config.InitAccuracyAmount(), config.AccuracyIncreasePerLevel(), index)));
    params.SetBulletPerMinute(Levelled(config.InitBulletPerMinute(), config.BulletIncreasePerLevel(), index));
};

const auto rocketLevels = [](const auto& config, int index, LauncherFighterParams& params) {
    params.SetDamageRadius(Levelled(config.InitDamageRadius(), config.RadiusIncreasePerLevel(), index));
    params.SetRocketPerMinute(Levelled(config.InitRocketPerMinute(), config.RocketIncreasePerLevel(), index));
};

// ---- Enemy form ---------------------------------------------------------------------------------

// Clamped because min + (max - min) * 1 may round one step past max.
float Draw(float minimum, float maximum) {
    // std::clamp needs minimum <= maximum; NotBelow refuses assets that break this for health,
    // damage and range.
    return std::clamp(engine::Random::Range(minimum, maximum), minimum, maximum);
}
int Draw(int minimum, int maximumExcluded) {
    // The upper end is left out: 40 and 45 can give 44 but not 45.
    return engine::Random::Range(minimum, maximumExcluded);
}

// Works like PlayerParams without a level. The getters' types pick the Draw overload, so float
// pairs include both ends and int pairs stop one below the maximum.
template <class Params, class Config, class DrawKind>
std::optional<Params> EnemyParams(std::string_view fighterName, DrawKind drawKind) {
    std::shared_ptr<const Config> config = FighterConfigs::Load<Config>(fighterName);
    if (!config) return std::nullopt;
    Params params;
    // The order of the draws decides which random number goes to which stat; moving these lines
    // changes the fighters a seeded sequence produces.
    params.SetDamageAmount(Draw(config->MinDamageAmount(), config->MaxDamageAmount()));
    params.SetHealthAmount(Draw(config->MinHealthAmount(), config->MaxHealthAmount()));
    params.SetRangeAmount(Draw(config->MinRangeAmount(), config->MaxRangeAmount()));
    drawKind(*config, params);
    return params;
}

const auto bulletRanges = [](const auto& config, BulletFighterParams& params) {
    params.SetAccuracyAmount(
        static_cast<float>(Draw(config.MinAccuracyAmount(), config.MaxAccuracyAmount())));
    params.SetBulletPerMinute(Draw(config.MinBulletPerMinute(), config.MaxBulletPerMinute()));
};

const auto rocketRanges = [](const auto& config, LauncherFighterParams& params) {
    // Radius 3 and 4 can give 3.5, while rocket rates of 40 and 45 give whole numbers from 40 to
    // 44.
    params.SetDamageRadius(Draw(config.MinDamageRadius(), config.MaxDamageRadius()));
    params.SetRocketPerMinute(Draw(config.MinRocketPerMinute(), config.MaxRocketPerMinute()));
};

}  // namespace

// ---- Bullet soldiers ----------------------------------------------------------------------------

std::optional<HandgunSoldierParams> Utilities::GetHandgunSoldierParams(std::string_view soldierName,
                                                                       int level) {
    // The presence of a level selects the player form. The name must belong to a player asset:
    // enemy assets lie in the same folder but fail the load as another class.
    return PlayerParams<HandgunSoldierParams, PlayerHandgunSoldierConfig>(soldierName, level, bulletLevels);
}
std::optional<HandgunSoldierParams> Utilities::GetHandgunSoldierParams(std::string_view soldierName) {
    // Without a level the enemy class is loaded, so a player asset's name gives an empty result
    // here.
    return EnemyParams<HandgunSoldierParams, EnemyHandgunSoldierConfig>(soldierName, bulletRanges);
}

std::optional<RifleSoldierParams> Utilities::GetRifleSoldierParams(std::string_view soldierName, int level) {
    return PlayerParams<RifleSoldierParams, PlayerRifleSoldierConfig>(soldierName, level, bulletLevels);
}
std::optional<RifleSoldierParams> Utilities::GetRifleSoldierParams(std::string_view soldierName) {
    return EnemyParams<RifleSoldierParams, EnemyRifleSoldierConfig>(soldierName, bulletRanges);
}

std::optional<MachinegunSoldierParams> Utilities::GetMachinegunSoldierParams(std::string_view soldierName,
                                                                             int level) {
    // Level 5 has index 4: a start of 130 with 5 per level gives 150 bullets per minute.
    return PlayerParams<MachinegunSoldierParams, PlayerMachinegunSoldierConfig>(soldierName, level,
                                                                                bulletLevels);
}
std::optional<MachinegunSoldierParams> Utilities::GetMachinegunSoldierParams(std::string_view soldierName) {
    return EnemyParams<MachinegunSoldierParams, EnemyMachinegunSoldierConfig>(soldierName, bulletRanges);
}

std::optional<ShotgunSoldierParams> Utilities::GetShotgunSoldierParams(std::string_view soldierName,
                                                                       int level) {
    return PlayerParams<ShotgunSoldierParams, PlayerShotgunSoldierConfig>(soldierName, level, bulletLevels);
}
std::optional<ShotgunSoldierParams> Utilities::GetShotgunSoldierParams(std::string_view soldierName) {
    return EnemyParams<ShotgunSoldierParams, EnemyShotgunSoldierConfig>(soldierName, bulletRanges);
}

std::optional<GatlinggunSoldierParams> Utilities::GetGatlinggunSoldierParams(std::string_view soldierName,
                                                                             int level) {
    return PlayerParams<GatlinggunSoldierParams, PlayerGatlinggunSoldierConfig>(soldierName, level,
                                                                                bulletLevels);
}
std::optional<GatlinggunSoldierParams> Utilities::GetGatlinggunSoldierParams(std::string_view soldierName) {
    return EnemyParams<GatlinggunSoldierParams, EnemyGatlinggunSoldierConfig>(soldierName, bulletRanges);
}

// ---- Other soldiers -----------------------------------------------------------------------------

std::optional<FlamethrowerSoldierParams> Utilities::GetFlamethrowerSoldierParams(std::string_view soldierName,
                                                                                 int level) {
    return PlayerParams<FlamethrowerSoldierParams, PlayerFlamethrowerSoldierConfig>(
        soldierName, level, [](const PlayerFlamethrowerSoldierConfig& config, int index, auto& params) {
            params.SetFuelAmount(Levelled(config.InitFuelAmount(), config.FuelIncreasePerLevel(), index));
            // Fuel counts seconds of flame and recovery counts fuel seconds gained per second: by
            // these units, 20 of fuel at a recovery of 4 takes 5 seconds.
            params.SetFuelRecover(
                Levelled(config.InitFuelRecover(), config.RecoverIncreasePerLevel(), index));
        });
}
std::optional<FlamethrowerSoldierParams> Utilities::GetFlamethrowerSoldierParams(
    std::string_view soldierName) {
    return EnemyParams<FlamethrowerSoldierParams, EnemyFlamethrowerSoldierConfig>(
        soldierName, [](const EnemyFlamethrowerSoldierConfig& config, auto& params) {
            // Amount and recovery are drawn independently, so a large amount can come with slow
            // recovery.
            params.SetFuelAmount(Draw(config.MinFuelAmount(), config.MaxFuelAmount()));
            params.SetFuelRecover(Draw(config.MinFuelRecover(), config.MaxFuelRecover()));
        });
}

std::optional<RocketSoldierParams> Utilities::GetRocketSoldierParams(std::string_view soldierName,
                                                                     int level) {
    return PlayerParams<RocketSoldierParams, PlayerRocketSoldierConfig>(soldierName, level, rocketLevels);
}
std::optional<RocketSoldierParams> Utilities::GetRocketSoldierParams(std::string_view soldierName) {
    return EnemyParams<RocketSoldierParams, EnemyRocketSoldierConfig>(soldierName, rocketRanges);
}

std::optional<MeleeAttackSoldierParams> Utilities::GetMeleeAttackSoldierParams(std::string_view soldierName,
                                                                               int level) {
    return PlayerParams<MeleeAttackSoldierParams, PlayerMeleeAttackSoldierConfig>(
        soldierName, level, [](const PlayerMeleeAttackSoldierConfig& config, int index, auto& params) {
            // Overwrites the levelled range PlayerParams has just set, so melee reach stays the
            // same at every level: start 2 with 0.5 per level is 3 at level 3, and goes back to 2
            // here.
            params.SetRangeAmount(config.InitRangeAmount());
            params.SetAttackSpeed(
                Levelled(config.InitAttackSpeed(), config.AttackSpeedIncreasePerLevel(), index));
            params.SetAccuracyAmount(static_cast<float>(
                Levelled(config.InitAccuracyAmount(), config.AccuracyIncreasePerLevel(), index)));
        });
}
std::optional<MeleeAttackSoldierParams> Utilities::GetMeleeAttackSoldierParams(std::string_view soldierName) {
    return EnemyParams<MeleeAttackSoldierParams, EnemyMeleeAttackSoldierConfig>(
        soldierName, [](const EnemyMeleeAttackSoldierConfig& config, auto& params) {
            // The shared range draw stands here, unlike in the player form, so reach can vary
            // between enemies of one asset.
            params.SetAttackSpeed(Draw(config.MinAttackSpeed(), config.MaxAttackSpeed()));
        });
}

// ---- Vehicles -----------------------------------------------------------------------------------

std::optional<TankVehicleParams> Utilities::GetTankVehicleParams(std::string_view vehicleName, int level) {
    // Vehicles use the same level and draw steps as soldiers. The asset class supplies the folder,
    // so the name must be that of a tank.
    return PlayerParams<TankVehicleParams, PlayerTankVehicleConfig>(vehicleName, level, bulletLevels);
}
std::optional<TankVehicleParams> Utilities::GetTankVehicleParams(std::string_view vehicleName) {
    return EnemyParams<TankVehicleParams, EnemyTankVehicleConfig>(vehicleName, bulletRanges);
}

std::optional<DroneVehicleParams> Utilities::GetDroneVehicleParams(std::string_view vehicleName, int level) {
    return PlayerParams<DroneVehicleParams, PlayerDroneVehicleConfig>(vehicleName, level, bulletLevels);
}
std::optional<DroneVehicleParams> Utilities::GetDroneVehicleParams(std::string_view vehicleName) {
    return EnemyParams<DroneVehicleParams, EnemyDroneVehicleConfig>(vehicleName, bulletRanges);
}

std::optional<RocketVehicleParams> Utilities::GetRocketVehicleParams(std::string_view vehicleName,
                                                                     int level) {
    return PlayerParams<RocketVehicleParams, PlayerRocketVehicleConfig>(vehicleName, level, rocketLevels);
}
std::optional<RocketVehicleParams> Utilities::GetRocketVehicleParams(std::string_view vehicleName) {
    return EnemyParams<RocketVehicleParams, EnemyRocketVehicleConfig>(vehicleName, rocketRanges);
}

std::optional<NuclearVehicleParams> Utilities::GetNuclearVehicleParams(std::string_view vehicleName,
                                                                       int level) {
    return PlayerParams<NuclearVehicleParams, PlayerNuclearVehicleConfig>(vehicleName, level, rocketLevels);
}
std::optional<NuclearVehicleParams> Utilities::GetNuclearVehicleParams(std::string_view vehicleName) {
    // The rocket rate is the one int draw here, so just that stat stops below its maximum: 20 and
    // 30 give at most 29.
    return EnemyParams<NuclearVehicleParams, EnemyNuclearVehicleConfig>(vehicleName, rocketRanges);
}

}  // namespace Varnholt
