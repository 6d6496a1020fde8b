/*
 * Gives the enemy vehicle kinds their asset classes, folders and starting ranges. Tank and drone
 * read accuracy and bullet rate through the bullet base, rocket and nuclear vehicles read damage
 * radius and rocket rate through the launcher base, so no vehicle class here needs a Read of its
 * own.
 */
#pragma once

#include <string_view>

#include "foundation/Enums.h"
#include "foundation/configs/EnemyFighterConfig.h"

namespace Varnholt {

class EnemyTankVehicleConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyTankVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/TankVehicles/";
    static constexpr FighterID Kind = FighterID::Tank_Vehicle;
    EnemyTankVehicleConfig() : EnemyBulletFighterConfig({120, 150, 3, 5, 8, 10}, 35, 45, 120, 150) {}
};

class EnemyDroneVehicleConfig : public EnemyBulletFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyDroneVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/DroneVehicles/";
    static constexpr FighterID Kind = FighterID::Drone_Vehicle;
    // The drone trades health for damage: 60 to 80 points and 7 to 9 a hit, where the tank has 120
    // to 150 and 3 to 5.
    EnemyDroneVehicleConfig() : EnemyBulletFighterConfig({60, 80, 7, 9, 8, 10}, 45, 55, 120, 150) {}
};

class EnemyRocketVehicleConfig : public EnemyLauncherFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyRocketVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/RocketVehicles/";
    static constexpr FighterID Kind = FighterID::Rocket_Vehicle;
    EnemyRocketVehicleConfig() : EnemyLauncherFighterConfig({100, 200, 7, 9, 8, 10}, 3, 4, 25, 35) {}
};

class EnemyNuclearVehicleConfig : public EnemyLauncherFighterConfig {
public:
    static constexpr std::string_view ClassName = "EnemyNuclearVehicleConfig";
    static constexpr std::string_view Folder = "VehicleConfigs/NuclearVehicles/";
    static constexpr FighterID Kind = FighterID::Nuclear_Vehicle;
    // The radius pair 8 and 10 includes both ends, while 20 and 30 rockets per minute draw 20 to
    // 29.
    EnemyNuclearVehicleConfig() : EnemyLauncherFighterConfig({200, 300, 15, 20, 15, 20}, 8, 10, 20, 30) {}
};

}  // namespace Varnholt
