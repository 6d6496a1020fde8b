/*
 * Reads the soldier assets in one fixed pattern: leading fields, kind stats, prices, then Finish,
 * with a single ConfigReader passed through all the steps.
 */
#include "foundation/configs/PlayerSoldierConfigs.h"

namespace Varnholt {

// One body serves the five bullet kinds, which differ only in class tag, folder, kind and starting
// values.
void BulletSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadAccuracy(read);
    ReadBulletRate(read);
    ReadPrices(read);
    Finish(read);
}

void PlayerFlamethrowerSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadFuel(read);
    ReadPrices(read);
    Finish(read);
}

void PlayerRocketSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadRockets(read);
    ReadPrices(read);
    Finish(read);
}

void PlayerMeleeAttackSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadAccuracy(read);
    ReadAttackSpeed(read);
    ReadPrices(read);
    Finish(read);
}

}  // namespace Varnholt
