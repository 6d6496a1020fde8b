/*
 * Builds the four vehicle kinds on two intermediate classes, one for bullets and one for rockets,
 * which hold the stat blocks and the shared Read. Each final class adds only its asset tag,
 * folder, FighterID and starting values. The braced lists fill PlayerFighterDefaults by position,
 * so reordering the fields of that struct would silently change the vehicles' starting values.
 */
#pragma once

#include <string_view>

#include "engine/Resources.h"
#include "foundation/Enums.h"
#include "foundation/configs/PlayerFighterConfig.h"
#include "foundation/configs/StatBlocks.h"

// The four player vehicle assets. They share the leading fields of the soldiers but are not soldiers.
namespace Varnholt {

// Vehicles that shoot bullets: accuracy (float, unlike the soldiers') and bullets per minute.
class BulletVehicleConfig : public PlayerFighterConfig,
                            public AccuracyLevels<float>,
                            public BulletRateLevels {
public:
    void Read(engine::AssetReader& asset);

protected:
    // Accuracy is taken as float so that fractional increases such as the tank's 0.5 per level are
    // kept.
    BulletVehicleConfig(const PlayerFighterDefaults& defaults, float accuracy, float accuracyPerLevel,
                        int bullets, int bulletsPerLevel)
        : PlayerFighterConfig(defaults),
          AccuracyLevels(accuracy, accuracyPerLevel),
          BulletRateLevels(bullets, bulletsPerLevel) {}
};

// Vehicles that launch rockets: damage radius and rockets per minute.
class LauncherVehicleConfig : public PlayerFighterConfig, public RocketLevels {
public:
    void Read(engine::AssetReader& asset);

protected:
    LauncherVehicleConfig(const PlayerFighterDefaults& defaults, float radius, float radiusPerLevel,
                          int rockets, int rocketsPerLevel)
        : PlayerFighterConfig(defaults), RocketLevels(radius, radiusPerLevel, rockets, rocketsPerLevel) {}
};

// The braced list repeats the soldiers' defaults; accuracy is lower but grows in half points,
// reaching 35 + 0.5 * 9 = 39.5 at level 10.
class PlayerTankVehicleConfig : public BulletVehicleConfig {
public:
    static constexpr std::string_view ClassName = "PlayerTankVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/TankVehicles/";
    static constexpr FighterID Kind = FighterID::Tank_Vehicle;
    PlayerTankVehicleConfig()
        : BulletVehicleConfig({10, 150, 50, 3, 1.2f, 8, 0.5f, 50, 50}, 35, 0.5f, 150, 10) {}
};

// Trades health for damage: at level 10 it has 60 + 15 * 9 = 195 health, against the tank's 600,
// and 8 + 1.5 * 9 = 21.5 damage, against 13.8.
class PlayerDroneVehicleConfig : public BulletVehicleConfig {
public:
    static constexpr std::string_view ClassName = "PlayerDroneVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/DroneVehicles/";
    static constexpr FighterID Kind = FighterID::Drone_Vehicle;
    PlayerDroneVehicleConfig()
        : BulletVehicleConfig({10, 60, 15, 8, 1.5f, 8, 0.5f, 50, 50}, 45, 2, 150, 10) {}
};

// Level 10 gives a radius of 3 + 0.5 * 9 = 7.5 metres and 30 + 5 * 9 = 75 rockets per minute.
class PlayerRocketVehicleConfig : public LauncherVehicleConfig {
public:
    static constexpr std::string_view ClassName = "PlayerRocketVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/RocketVehicles/";
    static constexpr FighterID Kind = FighterID::Rocket_Vehicle;
    PlayerRocketVehicleConfig()
        : LauncherVehicleConfig({10, 100, 25, 8, 1.2f, 8, 0.5f, 50, 50}, 3, 0.5f, 30, 5) {}
};

// Has a longer range and a wider explosion than the rocket vehicle but a slower rate: at level 10,
// range 15 + 9 = 24 metres, radius 5 + 9 = 14 metres and 20 + 5 * 9 = 65 rockets per minute.
class PlayerNuclearVehicleConfig : public LauncherVehicleConfig {
public:
    static constexpr std::string_view ClassName = "PlayerNuclearVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/NuclearVehicles/";
    static constexpr FighterID Kind = FighterID::Nuclear_Vehicle;
    PlayerNuclearVehicleConfig() : LauncherVehicleConfig({10, 200, 50, 10, 2, 15, 1, 50, 50}, 5, 1, 20, 5) {}
};

}  // namespace Varnholt
