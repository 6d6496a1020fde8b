/*
 * Turns a fighter kind known only at run time into the matching configuration class.
 * FighterKinds::VisitClasses hands the lambda an object whose type names the player and enemy
 * classes of the kind, and decltype reads that type back. Loading goes through the Load template,
 * which calls one of the three report methods before it returns null, so the loaders here add an
 * error of their own just for a kind that does not exist.
 */
#include "foundation/configs/FighterConfigs.h"

#include "engine/Debug.h"
#include "foundation/FighterKinds.h"

namespace Varnholt {
namespace {

std::string KindText(FighterID kind) {
    // Printed as a number because the value may match no enumerator.
    return std::to_string(static_cast<int>(kind));
}

}  // namespace

std::string_view FighterConfigs::Folder(FighterID kind) {
    std::string_view folder;
    // The player class answers for both sides, since enemy assets share the folder. For an unknown
    // kind the lambda does not run and the view stays empty.
    FighterKinds::VisitClasses(kind, [&](auto classes) { folder = decltype(classes)::PlayerConfig::Folder; });
    return folder;
}

std::string_view FighterConfigs::PlayerClassName(FighterID kind) {
    std::string_view name;
    FighterKinds::VisitClasses(kind,
                               [&](auto classes) { name = decltype(classes)::PlayerConfig::ClassName; });
    return name;
}

std::string_view FighterConfigs::EnemyClassName(FighterID kind) {
    std::string_view name;
    FighterKinds::VisitClasses(kind, [&](auto classes) { name = decltype(classes)::EnemyConfig::ClassName; });
    return name;
}

std::shared_ptr<const PlayerFighterConfig> FighterConfigs::LoadPlayer(FighterID kind,
                                                                      std::string_view fighterName) {
    std::shared_ptr<const PlayerFighterConfig> config;
    // The concrete pointer converts to the shared base here. A null config with known true was
    // already logged by Load.
    bool known = FighterKinds::VisitClasses(
        kind, [&](auto classes) { config = Load<typename decltype(classes)::PlayerConfig>(fighterName); });
    if (!known)
        engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': kind " + KindText(kind) +
                                " is no fighter kind; the fighter is left out");
    return config;
}

std::vector<PlayerFighterAsset> FighterConfigs::LoadAllPlayers(FighterID kind) {
    std::vector<PlayerFighterAsset> assets;
    bool known = FighterKinds::VisitClasses(kind, [&](auto classes) {
        using Config = typename decltype(classes)::PlayerConfig;
        for (const std::string& assetName :
             engine::Resources::NamesUnder(std::string(Config::Folder), Config::ClassName)) {
            // Cuts the folder prefix: "SoldierConfigs/HandgunSoldiers/Scout" becomes "Scout", and
            // Load puts the prefix back.
            std::string fighterName = assetName.substr(Config::Folder.size());
            // Fighter names hold no slash; assets in subfolders are not fighters of this kind.
            if (fighterName.find('/') != std::string::npos) continue;
            // Loading here also tests the fields, so one broken asset drops out without stopping
            // the others.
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

// Load gets here for an asset that exists and was loaded as the right class, but whose IsValid is
// false.
void FighterConfigs::ReportBroken(std::string_view fighterName, const std::string& assetName) {
    engine::Debug::LogError("Fighter '" + engine::Debug::Clip(fighterName) + "': configuration asset " +
                            assetName +
                            " has broken fields (listed when it was read); the fighter is left out");
}

}  // namespace Varnholt
