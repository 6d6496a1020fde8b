#pragma once

#include "engine/Resources.h"
#include "foundation/configs/ConfigReader.h"
#include "foundation/configs/StatBlocks.h"

namespace Varnholt {

struct EnemyFighterDefaults {
    float minHealthAmount = 100;
    float maxHealthAmount = 120;
    float minDamageAmount = 3;
    float maxDamageAmount = 4;
    float minRangeAmount = 7;
    float maxRangeAmount = 8;
};

// What every enemy fighter asset holds: the ranges that health, damage and range are drawn from, both
// ends included. An enemy has no level and no prices; the kind stats are in the subclasses.
class EnemyFighterConfig : public ConfigAsset {
public:
    virtual ~EnemyFighterConfig() = default;

    float MinHealthAmount() const { return minHealthAmount; }
    float MaxHealthAmount() const { return maxHealthAmount; }
    float MinDamageAmount() const { return minDamageAmount; }
    float MaxDamageAmount() const { return maxDamageAmount; }
    float MinRangeAmount() const { return minRangeAmount; }
    float MaxRangeAmount() const { return maxRangeAmount; }

protected:
    explicit EnemyFighterConfig(const EnemyFighterDefaults& defaults);
    void ReadRanges(ConfigReader& read);

private:
    float minHealthAmount;  ///< health points [Limit: > 0 and <= 1000000]
    float maxHealthAmount;  ///< [Limit: >= minHealthAmount, <= 1000000]
    float minDamageAmount;  ///< health taken by one hit [Limit: > 0 and <= 100000]
    float maxDamageAmount;  ///< [Limit: >= minDamageAmount, <= 100000]
    float minRangeAmount;   ///< metres [Limit: > 0 and <= 1000]
    float maxRangeAmount;   ///< metres [Limit: >= minRangeAmount, <= 1000]
};

// Enemies that shoot bullets, soldiers and vehicles alike: accuracy and bullets per minute (both int).
class EnemyBulletFighterConfig : public EnemyFighterConfig, public AccuracyRange, public BulletRateRange {
public:
    void Read(engine::AssetReader& asset);

protected:
    EnemyBulletFighterConfig(const EnemyFighterDefaults& defaults, int minAccuracy, int maxAccuracy,
                             int minBullets, int maxBullets)
        : EnemyFighterConfig(defaults),
          AccuracyRange(minAccuracy, maxAccuracy),
          BulletRateRange(minBullets, maxBullets) {}
};

// Enemies that launch rockets: damage radius and rockets per minute.
class EnemyLauncherFighterConfig : public EnemyFighterConfig, public RocketRange {
public:
    void Read(engine::AssetReader& asset);

protected:
    EnemyLauncherFighterConfig(const EnemyFighterDefaults& defaults, float minRadius, float maxRadius,
                               int minRockets, int maxRockets)
        : EnemyFighterConfig(defaults), RocketRange(minRadius, maxRadius, minRockets, maxRockets) {}
};

}  // namespace Varnholt
