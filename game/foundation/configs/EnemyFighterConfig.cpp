/*
 * Fills enemy assets from JSON: the shared health, damage and range pairs first, then the stats of
 * the bullet or launcher kind. One ConfigReader carries problems across these steps, and Finish
 * turns them into the asset's validity.
 */
#include "foundation/configs/EnemyFighterConfig.h"

namespace Varnholt {

EnemyFighterConfig::EnemyFighterConfig(const EnemyFighterDefaults& defaults)
    : minHealthAmount(defaults.minHealthAmount),
      maxHealthAmount(defaults.maxHealthAmount),
      minDamageAmount(defaults.minDamageAmount),
      maxDamageAmount(defaults.maxDamageAmount),
      minRangeAmount(defaults.minRangeAmount),
      maxRangeAmount(defaults.maxRangeAmount) {}

void EnemyFighterConfig::ReadRanges(ConfigReader& read) {
    read.Float("minHealthAmount", minHealthAmount, StatLimits::Health);
    read.Float("maxHealthAmount", maxHealthAmount, StatLimits::Health);
    // Compares the members just read, so it must follow both reads: a minimum of 120 with a
    // maximum of 100 is refused.
    read.NotBelow("maxHealthAmount", maxHealthAmount, "minHealthAmount", minHealthAmount);
    read.Float("minDamageAmount", minDamageAmount, StatLimits::Damage);
    read.Float("maxDamageAmount", maxDamageAmount, StatLimits::Damage);
    read.NotBelow("maxDamageAmount", maxDamageAmount, "minDamageAmount", minDamageAmount);
    read.Float("minRangeAmount", minRangeAmount, StatLimits::Range);
    read.Float("maxRangeAmount", maxRangeAmount, StatLimits::Range);
    read.NotBelow("maxRangeAmount", maxRangeAmount, "minRangeAmount", minRangeAmount);
}

void EnemyBulletFighterConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadRanges(read);
    ReadAccuracy(read);
    ReadBulletRate(read);
    // Must come last: problems found after Finish would not reach the valid flag.
    Finish(read);
}

void EnemyLauncherFighterConfig::Read(engine::AssetReader& asset) {
    ConfigReader read(asset);
    ReadRanges(read);
    ReadRockets(read);
    Finish(read);
}

}  // namespace Varnholt
