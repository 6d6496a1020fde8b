#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <glm/vec2.hpp>

#include "foundation/Enums.h"
#include "foundation/configs/EnemySoldierConfigs.h"
#include "foundation/configs/EnemyVehicleConfigs.h"
#include "foundation/configs/FighterParamsUtilities.h"
#include "foundation/configs/PlayerSoldierConfigs.h"
#include "foundation/configs/PlayerVehicleConfigs.h"

// The one table of fighter kinds. A kind is a FighterID value (Enums.h), a row in FighterKindTable
// and one in FighterKindClassList below, its own classes (configs, params, controller, weapon) and
// its resources; everything else that tells kinds apart (configuration loading, templates, pools,
// looks, the fighter screen's panels and order, a new player's list, the bot) reads this table.
namespace Varnholt {

class HandgunSoldierController;
class RifleSoldierController;
class ShotgunSoldierController;
class MachinegunSoldierController;
class FlamethrowerSoldierController;
class GatlinggunSoldierController;
class RocketSoldierController;
class MeleeAttackSoldierController;
class TankVehicleController;
class RocketVehicleController;
class DroneVehicleController;
class NuclearVehicleController;
class HandgunController;
class RifleController;
class ShotgunController;
class MachinegunController;
class FlamethrowerController;
class GatlinggunController;
class RocketController;
class MeleeAttackSoldierPanelController;

// Which template builder makes a kind's fighters.
enum class FighterFamily { GunSoldier, MeleeSoldier, Vehicle };

// The battle's fighter pool lists, in the order its getters search them.
enum class FighterPool { Soldier, Tank, Drone, RocketVehicle, NuclearVehicle };
inline constexpr int FighterPoolCount = 5;
inline constexpr FighterPool AllFighterPools[FighterPoolCount] = {
    FighterPool::Soldier, FighterPool::Tank, FighterPool::Drone, FighterPool::RocketVehicle,
    FighterPool::NuclearVehicle};

// What the game knows of a kind besides its classes.
struct FighterKind {
    FighterID id;
    std::string_view name;  // as resources/Scenes/FighterLooks.json and log lines spell it
    FighterFamily family;
    FighterPool pool;
    bool seesDrones;        // may aim at the flying drones
    glm::vec2 deployMark;   // the deploy marker's size on the ground, in metres
    float deployClearance;  // free space a deploy needs around its point, in metres
};

namespace kindtable {
using enum FighterID;
using enum FighterFamily;
using enum FighterPool;
// clang-format off
inline constexpr std::array<FighterKind, FighterIDCount> Rows{{
    // id, name, family, pool, sees drones, deploy marker, deploy clearance
    {Hangun_Soldier,       "Hangun_Soldier",       GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Rifle_Soldier,        "Rifle_Soldier",        GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Shotgun_Soldier,      "Shotgun_Soldier",      GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Machinegun_Soldier,   "Machinegun_Soldier",   GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Flamethrower_Soldier, "Flamethrower_Soldier", GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Gatlinggun_Soldier,   "Gatlinggun_Soldier",   GunSoldier,   Soldier,        false, {2.5f, 2.5f}, 1.0f},
    {Rocket_Soldier,       "Rocket_Soldier",       GunSoldier,   Soldier,        true,  {2.5f, 2.5f}, 1.0f},
    {Tank_Vehicle,         "Tank_Vehicle",         Vehicle,      Tank,           false, {4.0f, 4.0f}, 1.5f},
    {Rocket_Vehicle,       "Rocket_Vehicle",       Vehicle,      RocketVehicle,  true,  {4.0f, 4.0f}, 1.5f},
    {Drone_Vehicle,        "Drone_Vehicle",        Vehicle,      Drone,          true,  {3.0f, 3.0f}, 1.0f},
    {Nuclear_Vehicle,      "Nuclear_Vehicle",      Vehicle,      NuclearVehicle, true,  {5.0f, 8.0f}, 3.0f},
    {Melee_Soldier,        "Melee_Soldier",        MeleeSoldier, Soldier,        false, {2.5f, 2.5f}, 1.0f},
}};
// clang-format on
}  // namespace kindtable

// By FighterID value.
inline constexpr const std::array<FighterKind, FighterIDCount>& FighterKindTable = kindtable::Rows;

// The order a new player's list is built in.
inline constexpr FighterID FirstRunOrder[FighterIDCount] = {
    FighterID::Hangun_Soldier,     FighterID::Melee_Soldier,        FighterID::Rifle_Soldier,
    FighterID::Machinegun_Soldier, FighterID::Shotgun_Soldier,      FighterID::Rocket_Soldier,
    FighterID::Gatlinggun_Soldier, FighterID::Flamethrower_Soldier, FighterID::Tank_Vehicle,
    FighterID::Drone_Vehicle,      FighterID::Rocket_Vehicle,       FighterID::Nuclear_Vehicle,
};

// The fighter screen's order. A kind left out (the drone) has no row there.
inline constexpr FighterID FighterScreenOrder[] = {
    FighterID::Hangun_Soldier,       FighterID::Rifle_Soldier,   FighterID::Machinegun_Soldier,
    FighterID::Shotgun_Soldier,      FighterID::Rocket_Soldier,  FighterID::Gatlinggun_Soldier,
    FighterID::Flamethrower_Soldier, FighterID::Melee_Soldier,   FighterID::Tank_Vehicle,
    FighterID::Rocket_Vehicle,       FighterID::Nuclear_Vehicle,
};

// The classes of a kind: its player and enemy config readers, its stats and their player getter,
// the battle controller and weapon its template builder adds (no weapon: the controller carries its
// own), and the fighter screen's panel (none: the plain panel of its stats).
template <FighterID Id, class PlayerConfigType, class EnemyConfigType, class ParamsType,
          std::optional<ParamsType> (*ParamsGetter)(std::string_view, int), class ControllerType,
          class WeaponType = void, class PanelType = void>
struct KindClasses {
    static constexpr FighterID id = Id;
    using PlayerConfig = PlayerConfigType;
    using EnemyConfig = EnemyConfigType;
    using Params = ParamsType;
    static constexpr auto GetParams = ParamsGetter;
    using Controller = ControllerType;
    using Weapon = WeaponType;
    using Panel = PanelType;
};

// By FighterID value, as FighterKindTable.
using FighterKindClassList = std::tuple<
    KindClasses<FighterID::Hangun_Soldier, PlayerHandgunSoldierConfig, EnemyHandgunSoldierConfig,
                HandgunSoldierParams, &Utilities::GetHandgunSoldierParams, HandgunSoldierController,
                HandgunController>,
    KindClasses<FighterID::Rifle_Soldier, PlayerRifleSoldierConfig, EnemyRifleSoldierConfig,
                RifleSoldierParams, &Utilities::GetRifleSoldierParams, RifleSoldierController,
                RifleController>,
    KindClasses<FighterID::Shotgun_Soldier, PlayerShotgunSoldierConfig, EnemyShotgunSoldierConfig,
                ShotgunSoldierParams, &Utilities::GetShotgunSoldierParams, ShotgunSoldierController,
                ShotgunController>,
    KindClasses<FighterID::Machinegun_Soldier, PlayerMachinegunSoldierConfig, EnemyMachinegunSoldierConfig,
                MachinegunSoldierParams, &Utilities::GetMachinegunSoldierParams, MachinegunSoldierController,
                MachinegunController>,
    KindClasses<FighterID::Flamethrower_Soldier, PlayerFlamethrowerSoldierConfig,
                EnemyFlamethrowerSoldierConfig, FlamethrowerSoldierParams,
                &Utilities::GetFlamethrowerSoldierParams, FlamethrowerSoldierController,
                FlamethrowerController>,
    KindClasses<FighterID::Gatlinggun_Soldier, PlayerGatlinggunSoldierConfig, EnemyGatlinggunSoldierConfig,
                GatlinggunSoldierParams, &Utilities::GetGatlinggunSoldierParams, GatlinggunSoldierController,
                GatlinggunController>,
    KindClasses<FighterID::Rocket_Soldier, PlayerRocketSoldierConfig, EnemyRocketSoldierConfig,
                RocketSoldierParams, &Utilities::GetRocketSoldierParams, RocketSoldierController,
                RocketController>,
    KindClasses<FighterID::Tank_Vehicle, PlayerTankVehicleConfig, EnemyTankVehicleConfig, TankVehicleParams,
                &Utilities::GetTankVehicleParams, TankVehicleController>,
    KindClasses<FighterID::Rocket_Vehicle, PlayerRocketVehicleConfig, EnemyRocketVehicleConfig,
                RocketVehicleParams, &Utilities::GetRocketVehicleParams, RocketVehicleController>,
    KindClasses<FighterID::Drone_Vehicle, PlayerDroneVehicleConfig, EnemyDroneVehicleConfig,
                DroneVehicleParams, &Utilities::GetDroneVehicleParams, DroneVehicleController>,
    KindClasses<FighterID::Nuclear_Vehicle, PlayerNuclearVehicleConfig, EnemyNuclearVehicleConfig,
                NuclearVehicleParams, &Utilities::GetNuclearVehicleParams, NuclearVehicleController>,
    KindClasses<FighterID::Melee_Soldier, PlayerMeleeAttackSoldierConfig, EnemyMeleeAttackSoldierConfig,
                MeleeAttackSoldierParams, &Utilities::GetMeleeAttackSoldierParams,
                MeleeAttackSoldierController, void, MeleeAttackSoldierPanelController>>;

namespace detail {
template <std::size_t... Index>
constexpr bool KindListsAgree(std::index_sequence<Index...>) {
    return ((std::tuple_element_t<Index, FighterKindClassList>::id == FighterKindTable[Index].id &&
             static_cast<std::size_t>(FighterKindTable[Index].id) == Index &&
             std::tuple_element_t<Index, FighterKindClassList>::PlayerConfig::Kind ==
                 FighterKindTable[Index].id &&
             std::tuple_element_t<Index, FighterKindClassList>::EnemyConfig::Kind ==
                 FighterKindTable[Index].id) &&
            ...);
}
}  // namespace detail
static_assert(std::tuple_size_v<FighterKindClassList> == FighterIDCount);
static_assert(detail::KindListsAgree(std::make_index_sequence<FighterIDCount>{}),
              "both kind lists hold every kind by FighterID value, with its own configs");

class FighterKinds {
public:
    // The kind's row; nullptr for a value that names no kind (a damaged record).
    static constexpr const FighterKind* Of(FighterID id) {
        int index = static_cast<int>(id);
        return index >= 0 && index < FighterIDCount ? &FighterKindTable[index] : nullptr;
    }
    static constexpr bool Is(FighterID id, FighterFamily family) {
        const FighterKind* kind = Of(id);
        return kind && kind->family == family;
    }
    static constexpr bool OnFighterScreen(FighterID id) {
        for (FighterID listed : FighterScreenOrder)
            if (listed == id) return true;
        return false;
    }

    // Calls visit with the kind's KindClasses{}; false for a value that names no kind.
    template <class Visit>
    static bool VisitClasses(FighterID id, Visit&& visit) {
        return VisitAt(id, visit, std::make_index_sequence<FighterIDCount>{});
    }
    // Calls each with every kind's KindClasses{}, by FighterID value.
    template <class Each>
    static void ForEachClasses(Each&& each) {
        std::apply([&](auto... classes) { (each(classes), ...); }, FighterKindClassList{});
    }

private:
    template <class Visit, std::size_t... Index>
    static bool VisitAt(FighterID id, Visit& visit, std::index_sequence<Index...>) {
        return ((static_cast<std::size_t>(id) == Index &&
                 (visit(std::tuple_element_t<Index, FighterKindClassList>{}), true)) ||
                ...);
    }
};

// "Rifle_Soldier" for FighterID::Rifle_Soldier; empty for a value that names no kind.
constexpr std::string_view FighterIDName(FighterID id) {
    const FighterKind* kind = FighterKinds::Of(id);
    return kind ? kind->name : std::string_view();
}
std::optional<FighterID> FighterIDFromName(std::string_view name);

}  // namespace Varnholt
