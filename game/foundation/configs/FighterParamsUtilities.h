#pragma once

#include <optional>
#include <string_view>

#include "foundation/configs/FighterParams.h"

namespace Varnholt {

// The stat formulas, part of Utilities (see foundation/Utilities.h): one getter per kind, in two forms, each
// loading the kind's asset on every call.
//  - Player form (name, level): every stat is its level-1 value plus its increase per level times
//    (level - 1), with the level capped at the asset's maxLevel. Int fields are computed in int, float
//    fields in float. A level below 1 (a damaged saved record) counts as level 1, with a warning, so no
//    stat ever falls below its level-1 value.
//  - Enemy form (name): damage, health and range, then the kind stats, drawn with engine::Random in that
//    order; floats from [min, max], ints from [min, max).
// Both give an empty result, after an error naming the asset, when the asset is missing or broken;
// the caller leaves that fighter out.
namespace Utilities {

std::optional<HandgunSoldierParams> GetHandgunSoldierParams(std::string_view soldierName, int level);
std::optional<HandgunSoldierParams> GetHandgunSoldierParams(std::string_view soldierName);
std::optional<RifleSoldierParams> GetRifleSoldierParams(std::string_view soldierName, int level);
std::optional<RifleSoldierParams> GetRifleSoldierParams(std::string_view soldierName);
std::optional<MachinegunSoldierParams> GetMachinegunSoldierParams(std::string_view soldierName, int level);
std::optional<MachinegunSoldierParams> GetMachinegunSoldierParams(std::string_view soldierName);
std::optional<ShotgunSoldierParams> GetShotgunSoldierParams(std::string_view soldierName, int level);
std::optional<ShotgunSoldierParams> GetShotgunSoldierParams(std::string_view soldierName);
std::optional<GatlinggunSoldierParams> GetGatlinggunSoldierParams(std::string_view soldierName, int level);
std::optional<GatlinggunSoldierParams> GetGatlinggunSoldierParams(std::string_view soldierName);
std::optional<FlamethrowerSoldierParams> GetFlamethrowerSoldierParams(std::string_view soldierName,
                                                                      int level);
std::optional<FlamethrowerSoldierParams> GetFlamethrowerSoldierParams(std::string_view soldierName);
std::optional<RocketSoldierParams> GetRocketSoldierParams(std::string_view soldierName, int level);
std::optional<RocketSoldierParams> GetRocketSoldierParams(std::string_view soldierName);
// The melee reach stays at its level-1 value at every level; an enemy gets no accuracy (0).
std::optional<MeleeAttackSoldierParams> GetMeleeAttackSoldierParams(std::string_view soldierName, int level);
std::optional<MeleeAttackSoldierParams> GetMeleeAttackSoldierParams(std::string_view soldierName);

std::optional<TankVehicleParams> GetTankVehicleParams(std::string_view vehicleName, int level);
std::optional<TankVehicleParams> GetTankVehicleParams(std::string_view vehicleName);
std::optional<DroneVehicleParams> GetDroneVehicleParams(std::string_view vehicleName, int level);
std::optional<DroneVehicleParams> GetDroneVehicleParams(std::string_view vehicleName);
std::optional<RocketVehicleParams> GetRocketVehicleParams(std::string_view vehicleName, int level);
std::optional<RocketVehicleParams> GetRocketVehicleParams(std::string_view vehicleName);
std::optional<NuclearVehicleParams> GetNuclearVehicleParams(std::string_view vehicleName, int level);
std::optional<NuclearVehicleParams> GetNuclearVehicleParams(std::string_view vehicleName);
}  // namespace Utilities
}  // namespace Varnholt
