#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"

namespace engine {
class AssetReader;
}

// The designers' battle records: one LevelConfiguration per band of levels, with the enemy kinds
// its maps spawn. They are read from resources/ and never written by code; every field is checked
// where it is read, so the battle may trust what it gets.
namespace Varnholt {

// One enemy asset of a kind with its pick weight.
class EnemyConfiguration {
public:
    const std::string& EnemyName() const { return enemyName; }
    float Frequency() const { return frequency; }

    // False when the entry cannot be used (no name); the caller drops it.
    bool Read(engine::AssetReader& reader);

private:
    std::string enemyName = "Enemy_Handgun_Soldier_0";  // asset name in the kind's folder
    float frequency = 0.1f;                             // relative weight [Limit: >= 0]
};

// One kind of enemy that a band's map spawners may draw.
class FighterConfiguration {
public:
    Varnholt::FighterID FighterID() const { return fighterID; }
    const std::vector<EnemyConfiguration>& ListEnemyConfiguration() const { return listEnemyConfiguration; }

    // False when the kind is unknown or it has no usable enemy; the caller drops it.
    bool Read(engine::AssetReader& reader);

private:
    Varnholt::FighterID fighterID = Varnholt::FighterID::Hangun_Soldier;
    std::vector<EnemyConfiguration> listEnemyConfiguration;  // [Limit: not empty]
};

// One band of levels: it applies to levels L with MinLevel <= L < MaxLevel. Integer ranges
// exclude their upper end, float ranges include both ends.
class LevelConfiguration {
public:
    // Upper bounds that keep a level buildable in bounded time and memory.
    static constexpr int MaxMaps = 20;             // maps in one level
    static constexpr int MaxEnemiesPerMap = 100;   // enemies one map spawns
    static constexpr int MaxDeploys = 1000;        // deploys granted in one level
    static constexpr int MaxCashPerDrop = 100000;  // coins of one cash drop
    static constexpr std::size_t MaxInitFighters = 50;
    static constexpr std::size_t MaxEnemyKinds = 64;  // kinds in a band, enemies of a kind
    static constexpr std::size_t MaxNameBytes = 256;  // fighter, enemy and clip names
    static constexpr std::size_t MaxBands = 1000;

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    bool Contains(int level) const { return minLevel <= level && level < maxLevel; }
    // Name of the music clip among the sound resources; empty for silence.
    const std::string& BackgroundMusicClip() const { return backgroundMusicClip; }
    Varnholt::EnvironmentType EnvironmentType() const { return environmentType; }
    const std::vector<std::string>& ListInitFighterName() const { return listInitFighterName; }
    int MinDeployFighter() const { return minDeployFighter; }
    int MaxDeployFighter() const { return maxDeployFighter; }
    float MinEnemyFighterSpeed() const { return minEnemyFighterSpeed; }
    float MaxEnemyFighterSpeed() const { return maxEnemyFighterSpeed; }
    float MinPlayerFighterSpeed() const { return minPlayerFighterSpeed; }
    float MaxPlayerFighterSpeed() const { return maxPlayerFighterSpeed; }
    int MinMapAmount() const { return minMapAmount; }
    int MaxMapAmount() const { return maxMapAmount; }
    int MinEnemyPerMap() const { return minEnemyPerMap; }
    int MaxEnemyPerMap() const { return maxEnemyPerMap; }
    const std::vector<FighterConfiguration>& ListFighterConfiguration() const {
        return listFighterConfiguration;
    }
    float CashItemFrequency() const { return cashItemFrequency; }
    int MinCashAmount() const { return minCashAmount; }
    int MaxCashAmount() const { return maxCashAmount; }
    float MinSlammingSkillDamage() const { return minSlammingSkillDamage; }
    float MaxSlammingSkillDamage() const { return maxSlammingSkillDamage; }
    float SlammingSkillCooldown() const { return slammingSkillCooldown; }
    float MinLightningSkillDamage() const { return minLightningSkillDamage; }
    float MaxLightningSkillDamage() const { return maxLightningSkillDamage; }
    float LightningSkillCooldown() const { return lightningSkillCooldown; }
    float MiniHealingSkillAmountPerSecond() const { return minHealingSkillAmountPerSecond; }
    float MaxHealingSkillAmountPerSecond() const { return maxHealingSkillAmountPerSecond; }
    float HealingSkillActiveTime() const { return healingSkillActiveTime; }
    float HealingSkillCooldown() const { return healingSkillCooldown; }

    // Missing fields keep their defaults; unknown fields, wrong types and broken ranges are
    // reported and mended. False when the band cannot be played (empty level range or no usable
    // enemy kind); the caller drops it.
    bool Read(engine::AssetReader& reader);

    // The first band, in list order, that holds the level. A level past every band plays the
    // band that reaches highest, and a level in a gap or below every band the nearest band below
    // it (else the first one), each with a warning; nullptr only for an empty list.
    static const LevelConfiguration* Select(const std::vector<LevelConfiguration>& bands, int level);

private:
    int minLevel = 1;  // [Limit: >= 1]
    int maxLevel = 1;  // first level after the band [Limit: > minLevel]
    std::string backgroundMusicClip;
    Varnholt::EnvironmentType environmentType = Varnholt::EnvironmentType::Forest;
    std::vector<std::string> listInitFighterName;  // player fighter names, entering one per second
    int minDeployFighter =
        5;  // deploys granted; at least one, so a level is playable [Limit: 1 to MaxDeploys]
    int maxDeployFighter = 15;         // [Limit: > minDeployFighter and <= MaxDeploys + 1]
    float minEnemyFighterSpeed = 1;    // units per second [Limit: >= 0]
    float maxEnemyFighterSpeed = 10;   // [Limit: >= minEnemyFighterSpeed]
    float minPlayerFighterSpeed = 1;   // units per second [Limit: >= 0]
    float maxPlayerFighterSpeed = 10;  // [Limit: >= minPlayerFighterSpeed]
    int minMapAmount = 1;              // maps in the level [Limit: 1 to MaxMaps]
    int maxMapAmount = 3;              // [Limit: > minMapAmount and <= MaxMaps + 1]
    int minEnemyPerMap = 5;            // [Limit: 1 to MaxEnemiesPerMap]
    int maxEnemyPerMap = 10;           // [Limit: > minEnemyPerMap and <= MaxEnemiesPerMap + 1]
    std::vector<FighterConfiguration> listFighterConfiguration;  // [Limit: not empty]
    float cashItemFrequency = 0.2f;             // chance of a cash drop per enemy [Limit: 0 to 1]
    int minCashAmount = 1;                      // coins per drop [Limit: 0 to MaxCashPerDrop]
    int maxCashAmount = 5;                      // [Limit: > minCashAmount and <= MaxCashPerDrop + 1]
    float minSlammingSkillDamage = 40;          // [Limit: >= 0]
    float maxSlammingSkillDamage = 50;          // [Limit: >= minSlammingSkillDamage]
    float slammingSkillCooldown = 60;           // seconds [Limit: >= 0]
    float minLightningSkillDamage = 30;         // [Limit: >= 0]
    float maxLightningSkillDamage = 40;         // [Limit: >= minLightningSkillDamage]
    float lightningSkillCooldown = 60;          // seconds [Limit: >= 0]
    float minHealingSkillAmountPerSecond = 15;  // health per second [Limit: >= 0]
    float maxHealingSkillAmountPerSecond = 20;  // [Limit: >= minHealingSkillAmountPerSecond]
    float healingSkillActiveTime = 5;           // seconds [Limit: >= 0]
    float healingSkillCooldown = 60;            // seconds [Limit: >= 0]
};

// Asset: the level bands in the designers' order.
class LevelConfigurations {
public:
    static constexpr std::string_view ClassName = "LevelConfigurations";
    static constexpr const char* AssetName = "LevelConfigs/LevelConfigurations";

    const std::vector<LevelConfiguration>& ListLevelConfiguration() const { return listLevelConfiguration; }
    // Also reports levels from 1 up to the highest band that no band holds.
    void Read(engine::AssetReader& reader);

private:
    std::vector<LevelConfiguration> listLevelConfiguration;
};

// The deploy cooldown of one player fighter.
class CooldownConfiguration {
public:
    const std::string& FighterName() const { return fighterName; }
    float CooldownTime() const { return cooldownTime; }
    bool Read(engine::AssetReader& reader);

private:
    std::string fighterName;
    float cooldownTime = 5;  // seconds [Limit: >= 0]
};

// Asset: deploy cooldowns by fighter name; the first entry is the fallback for unlisted names.
class CooldownConfigurations {
public:
    static constexpr std::string_view ClassName = "CooldownConfigurations";
    static constexpr const char* AssetName = "LevelConfigs/CooldownConfigurations";

    const std::vector<CooldownConfiguration>& ListCooldownConfiguration() const {
        return listCooldownConfiguration;
    }
    void Read(engine::AssetReader& reader);

private:
    std::vector<CooldownConfiguration> listCooldownConfiguration;  // [Limit: not empty]
};

}  // namespace Varnholt
