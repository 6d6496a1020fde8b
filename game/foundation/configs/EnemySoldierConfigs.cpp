/*
 * Flamethrowers read fuel and melee soldiers attack speed after the shared ranges, and Finish then
 * settles validity from the collected problems.
 */
#include "foundation/configs/EnemySoldierConfigs.h"

namespace Varnholt {

void EnemyFlamethrowerSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadRanges(read);
    ReadFuel(read);
    Finish(read);
}

void EnemyMeleeAttackSoldierConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadRanges(read);
    ReadAttackSpeed(read);
    Finish(read);
}

}  // namespace Varnholt
