/*
 * Fills the shared part of a player fighter, first from designer defaults and then from its asset.
 * The constructor copies the defaults; a subclass later calls ReadLevels, reads its own kind stats
 * and calls ReadPrices, all on one ConfigReader.
 */
#include "foundation/configs/PlayerFighterConfig.h"

#include "foundation/configs/StatBlocks.h"

namespace Varnholt {

PlayerFighterConfig::PlayerFighterConfig(const PlayerFighterDefaults& defaults)
    : maxLevel(defaults.maxLevel),
      initHealthAmount(defaults.initHealthAmount),
      healthIncreasePerLevel(defaults.healthIncreasePerLevel),
      initDamageAmount(defaults.initDamageAmount),
      damageIncreasePerLevel(defaults.damageIncreasePerLevel),
      initRangeAmount(defaults.initRangeAmount),
      rangeIncreasePerLevel(defaults.rangeIncreasePerLevel),
      cashAmountToUnlock(defaults.cashAmountToUnlock),
      cashAmountToUpgrade(defaults.cashAmountToUpgrade) {}

// Level-1 values must be above zero while increases may be zero, so a stat can stay flat but
// cannot shrink as the level rises.
void PlayerFighterConfig::ReadLevels(ConfigReader& read) {
    read.Int("maxLevel", maxLevel, StatLimits::MaxLevel);
    read.Float("initHealthAmount", initHealthAmount, StatLimits::Health);
    read.Float("healthIncreasePerLevel", healthIncreasePerLevel, StatLimits::HealthPerLevel);
    read.Float("initDamageAmount", initDamageAmount, StatLimits::Damage);
    read.Float("damageIncreasePerLevel", damageIncreasePerLevel, StatLimits::DamagePerLevel);
    read.Float("initRangeAmount", initRangeAmount, StatLimits::Range);
    read.Float("rangeIncreasePerLevel", rangeIncreasePerLevel, StatLimits::RangePerLevel);
}

// Kept apart from ReadLevels so that a subclass can read its kind stats in between; a price of 0
// is accepted.
void PlayerFighterConfig::ReadPrices(ConfigReader& read) {
    read.Int("cashAmountToUnlock", cashAmountToUnlock, StatLimits::Price);
    read.Int("cashAmountToUpgrade", cashAmountToUpgrade, StatLimits::Price);
}

}  // namespace Varnholt
