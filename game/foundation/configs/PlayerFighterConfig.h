#pragma once

#include "foundation/configs/ConfigReader.h"

namespace Varnholt {

// Starting values of a new player asset; the shipped values are the designers'.
struct PlayerFighterDefaults {
    int maxLevel = 10;
    float initHealthAmount = 150;
    float healthIncreasePerLevel = 50;
    float initDamageAmount = 3;
    float damageIncreasePerLevel = 1.2f;
    float initRangeAmount = 8;
    float rangeIncreasePerLevel = 0.5f;
    int cashAmountToUnlock = 50;
    int cashAmountToUpgrade = 50;
};

// What every player fighter asset holds, soldier or vehicle: its level bound, the level-1 value and
// per-level increase of health, damage and range, and its prices. The kind stats are in the subclasses.
class PlayerFighterConfig : public ConfigAsset {
public:
    virtual ~PlayerFighterConfig() = default;

    int MaxLevel() const { return maxLevel; }
    float InitHealthAmount() const { return initHealthAmount; }
    float HealthIncreasePerLevel() const { return healthIncreasePerLevel; }
    float InitDamageAmount() const { return initDamageAmount; }
    float DamageIncreasePerLevel() const { return damageIncreasePerLevel; }
    float InitRangeAmount() const { return initRangeAmount; }
    float RangeIncreasePerLevel() const { return rangeIncreasePerLevel; }
    // Unlocking costs this and gives level 1; 0 unlocks the fighter for a new player.
    int CashAmountToUnlock() const { return cashAmountToUnlock; }
    // Every upgrade costs the same, while the saved level is below MaxLevel.
    int CashAmountToUpgrade() const { return cashAmountToUpgrade; }

protected:
    explicit PlayerFighterConfig(const PlayerFighterDefaults& defaults);
    // The seven leading fields, then (after the kind stats) the two prices.
    void ReadLevels(ConfigReader& read);
    void ReadPrices(ConfigReader& read);

private:
    int maxLevel;                  ///< highest level; levels run from 1 [Limit: 1 to 100]
    float initHealthAmount;        ///< health points at level 1 [Limit: > 0 and <= 1000000]
    float healthIncreasePerLevel;  ///< health points per level above 1 [Limit: 0 to 1000000]
    float initDamageAmount;        ///< health taken by one hit at level 1 [Limit: > 0 and <= 100000]
    float damageIncreasePerLevel;  ///< [Limit: 0 to 100000]
    float initRangeAmount;         ///< metres, attack range at level 1 [Limit: > 0 and <= 1000]
    float rangeIncreasePerLevel;   ///< metres per level [Limit: 0 to 1000]
    int cashAmountToUnlock;        ///< coins [Limit: 0 to 100000000]
    int cashAmountToUpgrade;       ///< coins per level [Limit: 0 to 100000000]
};

// Base of the eight player soldier assets.
class SoldierConfig : public PlayerFighterConfig {
protected:
    using PlayerFighterConfig::PlayerFighterConfig;
};

}  // namespace Varnholt
