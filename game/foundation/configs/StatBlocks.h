/*
 * Supplies small base classes that a fighter asset inherits to gain a group of stats, with their
 * storage, getters, starting values and reading code. The Levels classes serve player assets and
 * the Range classes serve enemy assets. Constructors and Read methods are protected: the derived
 * class sets the starting values, then calls the Read methods from its own Read with a shared
 * ConfigReader, and outside code sees only the getters. Field names are given as strings and must
 * match those in the assets. Both families use the same limits, so a player's level-1 value and an
 * enemy's bounds are held to the same scale.
 */
#pragma once

#include <type_traits>

#include "foundation/configs/ConfigReader.h"

// Groups of designer fields that several fighter kinds share. A player asset gives each stat as its
// level-1 value plus an increase per level; an enemy asset gives the range every new enemy draws from.
// The limits keep the stat formulas inside int range and the fighters playable.
namespace Varnholt {

namespace StatLimits {
// Bounds the multiplier in the stat formulas: at most 100 - 1 = 99 increases are added to a
// level-1 value. Raising it raises the largest possible result of every levelled stat.
inline constexpr Limit MaxLevel = Limit::Between(1, 100);
// Above zero, so a fighter read within this limit has some health at level 1. The largest result
// is 1000000 + 1000000 * 99 = 100000000, computed in float.
inline constexpr Limit Health = Limit::AboveZero(1000000);
inline constexpr Limit HealthPerLevel = Limit::Between(0, 1000000);
inline constexpr Limit Damage = Limit::AboveZero(100000);
inline constexpr Limit DamagePerLevel = Limit::Between(0, 100000);
inline constexpr Limit Range = Limit::AboveZero(1000);
inline constexpr Limit RangePerLevel = Limit::Between(0, 1000);
// Bounds the level-1 value and the enemy range, not the levelled result: 100 + 100 * 99 = 10000 is
// possible for a player, and 100 or more already means no spread.
inline constexpr Limit Accuracy = Limit::Between(0, 100);
inline constexpr Limit AccuracyPerLevel = Limit::Between(0, 100);
// Starts at 1 rather than 0, so a rate within the limit is never zero. With the largest increase,
// level 100 gives 6000 + 6000 * 99 = 600000, well inside int.
inline constexpr Limit PerMinute = Limit::Between(1, 6000);
inline constexpr Limit PerMinutePerLevel = Limit::Between(0, 6000);
// Used both for the amount of fuel and for its recovery per second; since it excludes zero, spent
// fuel can always come back.
inline constexpr Limit Fuel = Limit::AboveZero(600);
inline constexpr Limit FuelPerLevel = Limit::Between(0, 600);
inline constexpr Limit DamageRadius = Limit::AboveZero(100);
inline constexpr Limit DamageRadiusPerLevel = Limit::Between(0, 100);
inline constexpr Limit AttackSpeed = Limit::AboveZero(10000);
inline constexpr Limit AttackSpeedPerLevel = Limit::Between(0, 10000);
// Prices do not grow with the level, so this is also the largest single payment; it fits in int
// about 21 times over.
inline constexpr Limit Price = Limit::Between(0, 100000000);
}  // namespace StatLimits

namespace detail {
// The two overloads let a template read a field without knowing its type. The value is taken by
// non-const reference, so an int field can only match this one and a float field only the other;
// no conversion can pick the wrong reader.
inline void ReadNumber(ConfigReader& read, std::string_view field, int& value, Limit limit) {
    read.Int(field, value, limit);
}
inline void ReadNumber(ConfigReader& read, std::string_view field, float& value, Limit limit) {
    read.Float(field, value, limit);
}
}  // namespace detail

// ---- Player assets: level-1 value and increase per level -------------------------------------------

// Soldiers hold accuracy as int, vehicles as float; the stat formulas follow the type.
template <class T>
class AccuracyLevels {
    // These are the two types ReadNumber can handle. Another type, such as double, stops here with
    // a clear error instead of failing inside ReadAccuracy.
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);

public:
    T InitAccuracyAmount() const { return initAccuracyAmount; }
    T AccuracyIncreasePerLevel() const { return accuracyIncreasePerLevel; }

protected:
    AccuracyLevels(T init, T perLevel) : initAccuracyAmount(init), accuracyIncreasePerLevel(perLevel) {}
    // The same field names and limits serve both types; T alone decides whether the value is read
    // as int or float.
    void ReadAccuracy(ConfigReader& read) {
        detail::ReadNumber(read, "initAccuracyAmount", initAccuracyAmount, StatLimits::Accuracy);
        detail::ReadNumber(read, "accuracyIncreasePerLevel", accuracyIncreasePerLevel,
                           StatLimits::AccuracyPerLevel);
    }

private:
    T initAccuracyAmount;        ///< aim, 100 or more shoots without spread [Limit: 0 to 100]
    T accuracyIncreasePerLevel;  ///< [Limit: 0 to 100]
};

// Holds whole numbers only, so the rate rises in whole steps: 150 with an increase of 10 gives
// 150, 160, 170 at levels 1 to 3.
class BulletRateLevels {
public:
    int InitBulletPerMinute() const { return initBulletPerMinute; }
    int BulletIncreasePerLevel() const { return bulletIncreasePerLevel; }

protected:
    BulletRateLevels(int init, int perLevel) : initBulletPerMinute(init), bulletIncreasePerLevel(perLevel) {}
    void ReadBulletRate(ConfigReader& read) {
        read.Int("initBulletPerMinute", initBulletPerMinute, StatLimits::PerMinute);
        read.Int("bulletIncreasePerLevel", bulletIncreasePerLevel, StatLimits::PerMinutePerLevel);
    }

private:
    int initBulletPerMinute;     ///< shots (shotgun: volleys) per minute [Limit: 1 to 6000]
    int bulletIncreasePerLevel;  ///< [Limit: 0 to 6000]
};

// Mixes types on purpose of use: the radius can grow by fractions of a metre, while the rate stays
// a whole number. With 5 rockets per minute added to 30, level 3 gives 40.
class RocketLevels {
public:
    float InitDamageRadius() const { return initDamageRadius; }
    float RadiusIncreasePerLevel() const { return radiusIncreasePerLevel; }
    int InitRocketPerMinute() const { return initRocketPerMinute; }
    int RocketIncreasePerLevel() const { return rocketIncreasePerLevel; }

protected:
    RocketLevels(float radius, float radiusPerLevel, int rockets, int rocketsPerLevel)
        : initDamageRadius(radius),
          radiusIncreasePerLevel(radiusPerLevel),
          initRocketPerMinute(rockets),
          rocketIncreasePerLevel(rocketsPerLevel) {}
    // The radius must be above zero and the rate at least 1, but both increases may be 0, which
    // keeps that stat the same at every level.
    void ReadRockets(ConfigReader& read) {
        read.Float("initDamageRadius", initDamageRadius, StatLimits::DamageRadius);
        read.Float("radiusIncreasePerLevel", radiusIncreasePerLevel, StatLimits::DamageRadiusPerLevel);
        read.Int("initRocketPerMinute", initRocketPerMinute, StatLimits::PerMinute);
        read.Int("rocketIncreasePerLevel", rocketIncreasePerLevel, StatLimits::PerMinutePerLevel);
    }

private:
    float initDamageRadius;        ///< metres, radius of a rocket's explosion [Limit: > 0 and <= 100]
    float radiusIncreasePerLevel;  ///< metres [Limit: 0 to 100]
    int initRocketPerMinute;       ///< rockets per minute [Limit: 1 to 6000]
    int rocketIncreasePerLevel;    ///< [Limit: 0 to 6000]
};

// Capacity and recovery are separate stats with separate increases. With 30 seconds and 2 per
// level, level 4 holds 30 + 2 * 3 = 36 seconds; with 5 and 0.5, it regains 6.5 fuel seconds per
// second.
class FuelLevels {
public:
    float InitFuelAmount() const { return initFuelAmount; }
    float FuelIncreasePerLevel() const { return fuelIncreasePerLevel; }
    float InitFuelRecover() const { return initFuelRecover; }
    float RecoverIncreasePerLevel() const { return recoverIncreasePerLevel; }

protected:
    FuelLevels(float fuel, float fuelPerLevel, float recover, float recoverPerLevel)
        : initFuelAmount(fuel),
          fuelIncreasePerLevel(fuelPerLevel),
          initFuelRecover(recover),
          recoverIncreasePerLevel(recoverPerLevel) {}
    void ReadFuel(ConfigReader& read) {
        read.Float("initFuelAmount", initFuelAmount, StatLimits::Fuel);
        read.Float("fuelIncreasePerLevel", fuelIncreasePerLevel, StatLimits::FuelPerLevel);
        read.Float("initFuelRecover", initFuelRecover, StatLimits::Fuel);
        read.Float("recoverIncreasePerLevel", recoverIncreasePerLevel, StatLimits::FuelPerLevel);
    }

private:
    float initFuelAmount;           ///< seconds of continuous flame [Limit: > 0 and <= 600]
    float fuelIncreasePerLevel;     ///< seconds [Limit: 0 to 600]
    float initFuelRecover;          ///< fuel seconds regained per second [Limit: > 0 and <= 600]
    float recoverIncreasePerLevel;  ///< [Limit: 0 to 600]
};

// Held in float, unlike the per-minute rates, so fractional increases are kept; 60 with 5 per
// level gives 105 at level 10.
class AttackSpeedLevels {
public:
    float InitAttackSpeed() const { return initAttackSpeed; }
    float AttackSpeedIncreasePerLevel() const { return attackSpeedIncreasePerLevel; }

protected:
    AttackSpeedLevels(float init, float perLevel)
        : initAttackSpeed(init), attackSpeedIncreasePerLevel(perLevel) {}
    void ReadAttackSpeed(ConfigReader& read) {
        read.Float("initAttackSpeed", initAttackSpeed, StatLimits::AttackSpeed);
        read.Float("attackSpeedIncreasePerLevel", attackSpeedIncreasePerLevel,
                   StatLimits::AttackSpeedPerLevel);
    }

private:
    float initAttackSpeed;              ///< melee attack speed shown on the panel [Limit: > 0 and <= 10000]
    float attackSpeedIncreasePerLevel;  ///< [Limit: 0 to 10000]
};

// ---- Enemy assets: ranges to draw from -------------------------------------------------------------

class AccuracyRange {
public:
    // An enemy's draw includes this value but not the maximum: a range of 40 to 60 yields 40 to
    // 59. Since the maximum cannot exceed 100, a range with different bounds yields at most 99.
    int MinAccuracyAmount() const { return minAccuracyAmount; }
    int MaxAccuracyAmount() const { return maxAccuracyAmount; }

protected:
    AccuracyRange(int minimum, int maximum) : minAccuracyAmount(minimum), maxAccuracyAmount(maximum) {}
    // Shares its name with the method in AccuracyLevels, so a class inheriting both blocks could
    // not call it unqualified; an asset takes either the levels or the range.
    void ReadAccuracy(ConfigReader& read) {
        read.Int("minAccuracyAmount", minAccuracyAmount, StatLimits::Accuracy);
        read.Int("maxAccuracyAmount", maxAccuracyAmount, StatLimits::Accuracy);
        // Must follow both reads, because it compares the values the members hold now; earlier, it
        // would test starting values that the asset may replace. The field names are passed along
        // with the values.
        read.NotBelow("maxAccuracyAmount", maxAccuracyAmount, "minAccuracyAmount", minAccuracyAmount);
    }

private:
    int minAccuracyAmount;  ///< [Limit: 0 to 100]
    int maxAccuracyAmount;  ///< excluded from the draw [Limit: >= minAccuracyAmount, <= 100]
};

// Whole numbers with the maximum left out: 100 to 200 yields 100 to 199 shots per minute. To make
// 200 possible, the asset must give 201.
class BulletRateRange {
public:
    int MinBulletPerMinute() const { return minBulletPerMinute; }
    int MaxBulletPerMinute() const { return maxBulletPerMinute; }

protected:
    BulletRateRange(int minimum, int maximum) : minBulletPerMinute(minimum), maxBulletPerMinute(maximum) {}
    void ReadBulletRate(ConfigReader& read) {
        read.Int("minBulletPerMinute", minBulletPerMinute, StatLimits::PerMinute);
        read.Int("maxBulletPerMinute", maxBulletPerMinute, StatLimits::PerMinute);
        read.NotBelow("maxBulletPerMinute", maxBulletPerMinute, "minBulletPerMinute", minBulletPerMinute);
    }

private:
    int minBulletPerMinute;  ///< shots per minute [Limit: 1 to 6000]
    int maxBulletPerMinute;  ///< excluded from the draw [Limit: >= minBulletPerMinute, <= 6000]
};

// The two pairs are drawn by different rules: the float radius can reach its maximum, but the int
// rate stays below its own. A radius of 2 to 4 can yield 4 metres, while 20 to 30 rockets yields
// at most 29.
class RocketRange {
public:
    float MinDamageRadius() const { return minDamageRadius; }
    float MaxDamageRadius() const { return maxDamageRadius; }
    int MinRocketPerMinute() const { return minRocketPerMinute; }
    int MaxRocketPerMinute() const { return maxRocketPerMinute; }

protected:
    RocketRange(float minRadius, float maxRadius, int minRockets, int maxRockets)
        : minDamageRadius(minRadius),
          maxDamageRadius(maxRadius),
          minRocketPerMinute(minRockets),
          maxRocketPerMinute(maxRockets) {}
    // Each pair is checked right after its own two reads, so the radius check does not depend on
    // the rate fields.
    void ReadRockets(ConfigReader& read) {
        read.Float("minDamageRadius", minDamageRadius, StatLimits::DamageRadius);
        read.Float("maxDamageRadius", maxDamageRadius, StatLimits::DamageRadius);
        read.NotBelow("maxDamageRadius", maxDamageRadius, "minDamageRadius", minDamageRadius);
        read.Int("minRocketPerMinute", minRocketPerMinute, StatLimits::PerMinute);
        read.Int("maxRocketPerMinute", maxRocketPerMinute, StatLimits::PerMinute);
        read.NotBelow("maxRocketPerMinute", maxRocketPerMinute, "minRocketPerMinute", minRocketPerMinute);
    }

private:
    float minDamageRadius;   ///< metres [Limit: > 0 and <= 100]
    float maxDamageRadius;   ///< metres [Limit: >= minDamageRadius, <= 100]
    int minRocketPerMinute;  ///< rockets per minute [Limit: 1 to 6000]
    int maxRocketPerMinute;  ///< excluded from the draw [Limit: >= minRocketPerMinute, <= 6000]
};

// Both pairs are floats, so both maximums can be drawn. Capacity and recovery have independent
// ranges, and nothing here links a large capacity to a slow recovery.
class FuelRange {
public:
    float MinFuelAmount() const { return minFuelAmount; }
    float MaxFuelAmount() const { return maxFuelAmount; }
    float MinFuelRecover() const { return minFuelRecover; }
    float MaxFuelRecover() const { return maxFuelRecover; }

protected:
    FuelRange(float minFuel, float maxFuel, float minRecover, float maxRecover)
        : minFuelAmount(minFuel),
          maxFuelAmount(maxFuel),
          minFuelRecover(minRecover),
          maxFuelRecover(maxRecover) {}
    // The order check applies within a pair only; recovery may be larger than the amount of fuel.
    void ReadFuel(ConfigReader& read) {
        read.Float("minFuelAmount", minFuelAmount, StatLimits::Fuel);
        read.Float("maxFuelAmount", maxFuelAmount, StatLimits::Fuel);
        read.NotBelow("maxFuelAmount", maxFuelAmount, "minFuelAmount", minFuelAmount);
        read.Float("minFuelRecover", minFuelRecover, StatLimits::Fuel);
        read.Float("maxFuelRecover", maxFuelRecover, StatLimits::Fuel);
        read.NotBelow("maxFuelRecover", maxFuelRecover, "minFuelRecover", minFuelRecover);
    }

private:
    float minFuelAmount;   ///< seconds of flame [Limit: > 0 and <= 600]
    float maxFuelAmount;   ///< [Limit: >= minFuelAmount, <= 600]
    float minFuelRecover;  ///< fuel seconds per second [Limit: > 0 and <= 600]
    float maxFuelRecover;  ///< [Limit: >= minFuelRecover, <= 600]
};

// As a float range it includes its maximum, unlike the int ranges. Equal bounds satisfy the
// documented limit and give each enemy the same attack speed.
class AttackSpeedRange {
public:
    float MinAttackSpeed() const { return minAttackSpeed; }
    float MaxAttackSpeed() const { return maxAttackSpeed; }

protected:
    AttackSpeedRange(float minimum, float maximum) : minAttackSpeed(minimum), maxAttackSpeed(maximum) {}
    void ReadAttackSpeed(ConfigReader& read) {
        read.Float("minAttackSpeed", minAttackSpeed, StatLimits::AttackSpeed);
        read.Float("maxAttackSpeed", maxAttackSpeed, StatLimits::AttackSpeed);
        read.NotBelow("maxAttackSpeed", maxAttackSpeed, "minAttackSpeed", minAttackSpeed);
    }

private:
    float minAttackSpeed;  ///< [Limit: > 0 and <= 10000]
    float maxAttackSpeed;  ///< [Limit: >= minAttackSpeed, <= 10000]
};

}  // namespace Varnholt
