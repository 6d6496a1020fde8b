#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "foundation/Enums.h"
#include "foundation/configs/EnemySoldierConfigs.h"
#include "foundation/configs/EnemyVehicleConfigs.h"
#include "foundation/configs/PlayerSoldierConfigs.h"
#include "foundation/configs/PlayerVehicleConfigs.h"

namespace Varnholt {

// A player asset found in its kind's folder, with the fighter name that keys it everywhere.
struct PlayerFighterAsset {
    std::string fighterName;
    std::shared_ptr<const PlayerFighterConfig> config;
};

// Loads fighter configuration assets by fighter name from their kind's resource folder. Every loader
// returns an empty result, after logging an error, when the asset is missing (a saved fighter whose
// asset was renamed), is of another class, is not readable JSON or has a broken field; callers leave
// that fighter out.
class FighterConfigs {
public:
    // "SoldierConfigs/HandgunSoldiers/" and so on; empty for a value that names no kind.
    static std::string_view Folder(FighterID kind);
    static std::string_view PlayerClassName(FighterID kind);
    static std::string_view EnemyClassName(FighterID kind);

    // The asset of class Config (its kind's player or enemy class) named fighterName.
    template <class Config>
    static std::shared_ptr<const Config> Load(std::string_view fighterName);

    // The player asset of a kind, seen through what all player assets share (levels and prices).
    static std::shared_ptr<const PlayerFighterConfig> LoadPlayer(FighterID kind,
                                                                 std::string_view fighterName);

    // Every sound player asset of a kind, ordered by name. Enemy assets in the same folder are not
    // listed; broken player assets are logged and left out.
    static std::vector<PlayerFighterAsset> LoadAllPlayers(FighterID kind);

private:
    static void ReportMissing(std::string_view fighterName, const std::string& assetName);
    static void ReportUnreadable(std::string_view fighterName, const std::string& assetName,
                                 std::string_view className);
    static void ReportBroken(std::string_view fighterName, const std::string& assetName);
};

template <class Config>
std::shared_ptr<const Config> FighterConfigs::Load(std::string_view fighterName) {
    std::string assetName = std::string(Config::Folder).append(fighterName);
    if (!engine::Resources::Exists(assetName)) {
        ReportMissing(fighterName, assetName);
        return nullptr;
    }
    std::shared_ptr<const Config> config = engine::Resources::Load<Config>(assetName);
    if (!config) {
        ReportUnreadable(fighterName, assetName, Config::ClassName);
        return nullptr;
    }
    if (!config->IsValid()) {
        ReportBroken(fighterName, assetName);
        return nullptr;
    }
    return config;
}

}  // namespace Varnholt
