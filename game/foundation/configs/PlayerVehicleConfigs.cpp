/*
 * Reads the vehicle assets, tank and drone through the bullet version, rocket and nuclear through
 * the launcher version; both read the prices after the kind stats and call Finish last.
 */
#include "foundation/configs/PlayerVehicleConfigs.h"

namespace Varnholt {

void BulletVehicleConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadAccuracy(read);
    ReadBulletRate(read);
    ReadPrices(read);
    Finish(read);
}

void LauncherVehicleConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadLevels(read);
    ReadRockets(read);
    ReadPrices(read);
    Finish(read);
}

}  // namespace Varnholt
