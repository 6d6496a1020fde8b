#include "foundation/configs/FighterConfigs.h"

#include "engine/Debug.h"

namespace Varnholt {
namespace {

template <class PlayerConfig, class EnemyConfig>
struct KindClasses {
    using Player = PlayerConfig;
    using Enemy = EnemyConfig;
};

// Calls visit with the KindClasses of a kind; false for a value that names no kind.
template <class Visit>
bool VisitKind(FighterID kind, Visit&& visit) {
    switch (kind) {
        case FighterID::Hangun_Soldier:
            visit(KindClasses<PlayerHandgunSoldierConfig, EnemyHandgunSoldierConfig>{});
            return true;
        case FighterID::Rifle_Soldier:
            visit(KindClasses<PlayerRifleSoldierConfig, EnemyRifleSoldierConfig>{});
            return true;
        case FighterID::Shotgun_Soldier:
            visit(KindClasses<PlayerShotgunSoldierConfig, EnemyShotgunSoldierConfig>{});
            return true;
        case FighterID::Machinegun_Soldier:
            visit(KindClasses<PlayerMachinegunSoldierConfig, EnemyMachinegunSoldierConfig>{});
            return true;
        case FighterID::Flamethrower_Soldier:
            visit(KindClasses<PlayerFlamethrowerSoldierConfig, EnemyFlamethrowerSoldierConfig>{});
            return true;
        case FighterID::Gatlinggun_Soldier:
            visit(KindClasses<PlayerGatlinggunSoldierConfig, EnemyGatlinggunSoldierConfig>{});
            return true;
        case FighterID::Rocket_Soldier:
            visit(KindClasses<PlayerRocketSoldierConfig, EnemyRocketSoldierConfig>{});
            return true;
        case FighterID::Tank_Vehicle:
            visit(KindClasses<PlayerTankVehicleConfig, EnemyTankVehicleConfig>{});
            return true;
        case FighterID::Rocket_Vehicle:
            visit(KindClasses<PlayerRocketVehicleConfig, EnemyRocketVehicleConfig>{});
            return true;
        case FighterID::Drone_Vehicle:
            visit(KindClasses<PlayerDroneVehicleConfig, EnemyDroneVehicleConfig>{});
            return true;
        case FighterID::Nuclear_Vehicle:
            visit(KindClasses<PlayerNuclearVehicleConfig, EnemyNuclearVehicleConfig>{});
            return true;
        case FighterID::Melee_Soldier:
            visit(KindClasses<PlayerMeleeAttackSoldierConfig, EnemyMeleeAttackSoldierConfig>{});
            return true;
    }
    return false;
}

std::string KindText(FighterID kind) {
    return std::to_string(static_cast<int>(kind));
}

}  // namespace

std::string_view FighterConfigs::Folder(FighterID kind) {
    std::string_view folder;
    VisitKind(kind, [&](auto classes) { folder = decltype(classes)::Player::Folder; });
    return folder;
}

std::string_view FighterConfigs::PlayerClassName(FighterID kind) {
    std::string_view name;
    VisitKind(kind, [&](auto classes) { name = decltype(classes)::Player::ClassName; });
    return name;
}

std::string_view FighterConfigs::EnemyClassName(FighterID kind) {
    std::string_view name;
    VisitKind(kind, [&](auto classes) { name = decltype(classes)::Enemy::ClassName; });
    return name;
}

std::shared_ptr<const PlayerFighterConfig> FighterConfigs::LoadPlayer(FighterID kind,
                                                                      std::string_view fighterName) {
    std::shared_ptr<const PlayerFighterConfig> config;
    bool known = VisitKind(
        kind, [&](auto classes) { config = Load<typename decltype(classes)::Player>(fighterName); });
    if (!known)
        engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': kind " + KindText(kind) +
                                " is no fighter kind; the fighter is left out");
    return config;
}

std::vector<PlayerFighterAsset> FighterConfigs::LoadAllPlayers(FighterID kind) {
    std::vector<PlayerFighterAsset> assets;
    bool known = VisitKind(kind, [&](auto classes) {
        using Config = typename decltype(classes)::Player;
        for (const std::string& assetName :
             engine::Resources::NamesUnder(std::string(Config::Folder), Config::ClassName)) {
            std::string fighterName = assetName.substr(Config::Folder.size());
            // Fighter names hold no slash; assets in subfolders are not fighters of this kind.
            if (fighterName.find('/') != std::string::npos) continue;
            if (auto config = Load<Config>(fighterName)) assets.push_back({fighterName, config});
        }
    });
    if (!known) engine::Debug::LogError("Player fighters of kind " + KindText(kind) + ": no such kind");
    return assets;
}

void FighterConfigs::ReportMissing(std::string_view fighterName, const std::string& assetName) {
    engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': no configuration asset " +
                            assetName + "; the fighter is left out");
}

void FighterConfigs::ReportUnreadable(std::string_view fighterName, const std::string& assetName,
                                      std::string_view className) {
    engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': configuration asset " +
                            assetName + " is no readable " + std::string(className) +
                            "; the fighter is left out");
}

void FighterConfigs::ReportBroken(std::string_view fighterName, const std::string& assetName) {
    engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': configuration asset " +
                            assetName +
                            " has broken fields (listed when it was read); the fighter is left out");
}

}  // namespace Varnholt
