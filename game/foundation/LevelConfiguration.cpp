/*
 * Reads the designers' level and cooldown records from assets, checks them field by field, and
 * picks the band that a level plays. Reading is nested: the top list reads bands, a band reads its
 * enemy kinds, and a kind reads its enemies. A record's Read returns false when it is unusable, so
 * one bad entry can empty its parent's list and make the parent unusable too. Bounds are applied
 * as fields are read, pairs of ends are mended after both are in, and Select relies on the
 * half-open level ranges that result.
 */
#include "foundation/LevelConfiguration.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/Debug.h"
#include "foundation/RecordFields.h"
#include "foundation/Utilities.h"

namespace Varnholt {
namespace {

using records::ReadFloat;
using records::ReadInt;
using records::ReadString;

constexpr std::int64_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr float FloatMax = std::numeric_limits<float>::max();

}  // namespace

bool EnemyConfiguration::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"enemyName", "frequency"});
    ReadString(reader, "enemyName", enemyName, LevelConfiguration::MaxNameBytes);
    ReadFloat(reader, "frequency", frequency, 0, FloatMax);
    // The default name is not blank, so an entry without the field keeps that default and passes;
    // a name given as blank is what fails here.
    if (Utilities::IsBlank(enemyName)) {
        reader.Problem("enemyName", "is empty");
        return false;
    }
    return true;
}

bool FighterConfiguration::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"fighterID", "listEnemyConfiguration"});
    // The kind passes through a plain int with the full 32-bit range allowed, so an unknown number
    // reaches FighterIDFromInt and is rejected there. Starting from the current value lets a
    // missing field resolve to the default kind.
    int id = static_cast<int>(fighterID);
    ReadInt(reader, "fighterID", id, std::numeric_limits<std::int32_t>::min(), IntMax);
    auto known = FighterIDFromInt(id);
    if (!known) {
        reader.Problem("fighterID", "names no fighter kind");
        return false;
    }
    fighterID = *known;
    listEnemyConfiguration = records::ReadRecordList<EnemyConfiguration>(reader, "listEnemyConfiguration",
                                                                         LevelConfiguration::MaxEnemyKinds);
    // Tested after the entries have been read, so a kind whose enemies were all unusable fails
    // just like one with no list.
    if (listEnemyConfiguration.empty()) {
        reader.Problem("listEnemyConfiguration", "holds no enemy to spawn");
        return false;
    }
    return true;
}

bool LevelConfiguration::Read(engine::AssetReader& reader) {
    // A field read below must be named here as well, otherwise a correct record is reported as
    // having an unknown field.
    records::ReportUnknownFields(reader, {"minLevel",
                                          "maxLevel",
                                          "backgroundMusicClip",
                                          "environmentType",
                                          "listInitFighterName",
                                          "minDeployFighter",
                                          "maxDeployFighter",
                                          "minEnemyFighterSpeed",
                                          "maxEnemyFighterSpeed",
                                          "minPlayerFighterSpeed",
                                          "maxPlayerFighterSpeed",
                                          "minMapAmount",
                                          "maxMapAmount",
                                          "minEnemyPerMap",
                                          "maxEnemyPerMap",
                                          "listFighterConfiguration",
                                          "cashItemFrequency",
                                          "minCashAmount",
                                          "maxCashAmount",
                                          "minSlammingSkillDamage",
                                          "maxSlammingSkillDamage",
                                          "slammingSkillCooldown",
                                          "minLightningSkillDamage",
                                          "maxLightningSkillDamage",
                                          "lightningSkillCooldown",
                                          "minHealingSkillAmountPerSecond",
                                          "maxHealingSkillAmountPerSecond",
                                          "healingSkillActiveTime",
                                          "healingSkillCooldown"});

    ReadInt(reader, "minLevel", minLevel, 1, IntMax);
    ReadInt(reader, "maxLevel", maxLevel, 1, IntMax);
    ReadString(reader, "backgroundMusicClip", backgroundMusicClip, MaxNameBytes);

    int environment = static_cast<int>(environmentType);
    ReadInt(reader, "environmentType", environment, std::numeric_limits<std::int32_t>::min(), IntMax);
    // Unlike an unknown fighter kind, an unknown environment does not cost the band: the member is
    // left untouched and keeps its default.
    if (auto known = EnvironmentTypeFromInt(environment))
        environmentType = *known;
    else
        reader.Problem("environmentType", "names no environment; using Forest");

    // The presence test has to come first because at() throws for a missing key. Without the field
    // the list stays empty, which is allowed.
    if (reader.Has("listInitFighterName")) {
        const nlohmann::json& names = reader.Raw().at("listInitFighterName");
        if (!names.is_array()) {
            reader.Problem("listInitFighterName", "is not a list; left empty");
        } else {
            // The limit counts entries looked at, not names kept. A bad entry uses up a place: of
            // "A", "" and "B", three are looked at and two are kept, in their order.
            std::size_t count =
                records::BoundedCount(reader, "listInitFighterName", names.size(), MaxInitFighters);
            for (std::size_t i = 0; i < count; i++) {
                const nlohmann::json& name = names[i];
                // The type test must stay first, since get<std::string>() throws on a value that
                // is not a string. The length is measured in bytes, so a name with accented
                // letters reaches the limit with fewer characters.
                if (name.is_string() && !Utilities::IsBlank(name.get<std::string>()) &&
                    name.get_ref<const std::string&>().size() <= MaxNameBytes)
                    listInitFighterName.push_back(name.get<std::string>());
                else
                    reader.Problem("listInitFighterName",
                                   "holds an entry that is not a fighter name; dropped");
            }
        }
    }

    // The upper end is exclusive, so its bound is one higher: with MaxDeploys at 1000, a maximum
    // of 1001 still allows a draw of 1000. Mending waits for both ends because a default can break
    // the pair: a record that gives only a minimum of 20 meets the default maximum of 15.
    ReadInt(reader, "minDeployFighter", minDeployFighter, 1, MaxDeploys);
    ReadInt(reader, "maxDeployFighter", maxDeployFighter, 1, MaxDeploys + 1);
    records::MendExclusiveRange(reader, "maxDeployFighter", minDeployFighter, maxDeployFighter);

    // Float ranges include both ends, so equal ends are valid and give one fixed speed; the bounds
    // need no extra one.
    ReadFloat(reader, "minEnemyFighterSpeed", minEnemyFighterSpeed, 0, FloatMax);
    ReadFloat(reader, "maxEnemyFighterSpeed", maxEnemyFighterSpeed, 0, FloatMax);
    records::MendInclusiveRange(reader, "maxEnemyFighterSpeed", minEnemyFighterSpeed, maxEnemyFighterSpeed);
    ReadFloat(reader, "minPlayerFighterSpeed", minPlayerFighterSpeed, 0, FloatMax);
    ReadFloat(reader, "maxPlayerFighterSpeed", maxPlayerFighterSpeed, 0, FloatMax);
    records::MendInclusiveRange(reader, "maxPlayerFighterSpeed", minPlayerFighterSpeed,
                                maxPlayerFighterSpeed);

    // The two caps multiply: 20 maps of 100 enemies allow at most 2000 enemies in a level. Raising
    // either one raises that total.
    ReadInt(reader, "minMapAmount", minMapAmount, 1, MaxMaps);
    ReadInt(reader, "maxMapAmount", maxMapAmount, 1, MaxMaps + 1);
    records::MendExclusiveRange(reader, "maxMapAmount", minMapAmount, maxMapAmount);
    ReadInt(reader, "minEnemyPerMap", minEnemyPerMap, 1, MaxEnemiesPerMap);
    ReadInt(reader, "maxEnemyPerMap", maxEnemyPerMap, 1, MaxEnemiesPerMap + 1);
    records::MendExclusiveRange(reader, "maxEnemyPerMap", minEnemyPerMap, maxEnemyPerMap);

    listFighterConfiguration =
        records::ReadRecordList<FighterConfiguration>(reader, "listFighterConfiguration", MaxEnemyKinds);

    // A chance, hence the bound of 1. The default amounts of 1 and 5 give drops of 1 to 4 coins,
    // as the upper end is excluded.
    ReadFloat(reader, "cashItemFrequency", cashItemFrequency, 0, 1);
    ReadInt(reader, "minCashAmount", minCashAmount, 0, MaxCashPerDrop);
    ReadInt(reader, "maxCashAmount", maxCashAmount, 0, MaxCashPerDrop + 1);
    records::MendExclusiveRange(reader, "maxCashAmount", minCashAmount, maxCashAmount);

    ReadFloat(reader, "minSlammingSkillDamage", minSlammingSkillDamage, 0, FloatMax);
    ReadFloat(reader, "maxSlammingSkillDamage", maxSlammingSkillDamage, 0, FloatMax);
    records::MendInclusiveRange(reader, "maxSlammingSkillDamage", minSlammingSkillDamage,
                                maxSlammingSkillDamage);
    ReadFloat(reader, "slammingSkillCooldown", slammingSkillCooldown, 0, FloatMax);
    ReadFloat(reader, "minLightningSkillDamage", minLightningSkillDamage, 0, FloatMax);
    ReadFloat(reader, "maxLightningSkillDamage", maxLightningSkillDamage, 0, FloatMax);
    records::MendInclusiveRange(reader, "maxLightningSkillDamage", minLightningSkillDamage,
                                maxLightningSkillDamage);
    ReadFloat(reader, "lightningSkillCooldown", lightningSkillCooldown, 0, FloatMax);
    ReadFloat(reader, "minHealingSkillAmountPerSecond", minHealingSkillAmountPerSecond, 0, FloatMax);
    ReadFloat(reader, "maxHealingSkillAmountPerSecond", maxHealingSkillAmountPerSecond, 0, FloatMax);
    records::MendInclusiveRange(reader, "maxHealingSkillAmountPerSecond", minHealingSkillAmountPerSecond,
                                maxHealingSkillAmountPerSecond);
    // These two are bounded separately, so a cooldown shorter than the active time loads as given.
    ReadFloat(reader, "healingSkillActiveTime", healingSkillActiveTime, 0, FloatMax);
    ReadFloat(reader, "healingSkillCooldown", healingSkillCooldown, 0, FloatMax);

    // Both tests run before returning, so one load reports both faults. The level range is not
    // mended as the other pairs are: both ends default to 1, so a band that names neither is
    // dropped, while one giving only a maxLevel of 10 holds levels 1 to 9.
    bool playable = true;
    if (minLevel >= maxLevel) {
        reader.Problem("maxLevel", "must be above minLevel (the band holds minLevel <= level < maxLevel)");
        playable = false;
    }
    if (listFighterConfiguration.empty()) {
        reader.Problem("listFighterConfiguration", "holds no enemy kind to spawn");
        playable = false;
    }
    return playable;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed.
const LevelConfiguration* LevelConfiguration::Select(const std::vector<LevelConfiguration>& bands,
                                                     int level) {
    if (bands.empty()) {
        engine::Debug::LogError("No level band is configured; level " + std::to_string(level) +
                                " cannot be built");
        return nullptr;
    }
    for (const LevelConfiguration& band : bands)
        if (band.Contains(level)) return &band;

    // No band holds the level: play the closest band that ends at or below it, so a player past
    // the designed levels keeps the hardest band instead of an empty battlefield.
    const LevelConfiguration* below = nullptr;
    // No band contains the level here, so each one lies wholly below or wholly above it. With
    // bands 1-4 and 8-11, level 6 takes the first and level 15 the second. The strict comparison
    // keeps the earlier band when two end at the same level.
    for (const LevelConfiguration& band : bands)
        if (band.maxLevel <= level && (!below || band.maxLevel > below->maxLevel)) below = &band;
    // Affects only the wording of the warning, not the choice.
    bool pastEveryBand =
        std::all_of(bands.begin(), bands.end(), [&](auto& band) { return band.maxLevel <= level; });
    // With nothing below the level, the fallback is the first band in list order, which need not
    // be the one with the lowest start.
    const LevelConfiguration* chosen = below ? below : &bands.front();
    engine::Debug::LogWarning("Level " + std::to_string(level) +
                              (pastEveryBand ? " is past the last level band" : " falls in no level band") +
                              "; playing the band of levels " + std::to_string(chosen->minLevel) + " to " +
                              std::to_string(chosen->maxLevel - 1));
    return chosen;
}

void LevelConfigurations::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"listLevelConfiguration"});
    listLevelConfiguration = records::ReadRecordList<LevelConfiguration>(reader, "listLevelConfiguration",
                                                                         LevelConfiguration::MaxBands);
    if (listLevelConfiguration.empty()) {
        reader.Problem("listLevelConfiguration", "holds no playable band");
        return;
    }

    // Every level from 1 up to the highest band must be reachable without a fallback. Walk the
    // ranges in order of their start and report each gap between them.
    std::map<int, int> ranges;  // minLevel -> furthest maxLevel starting there
    // A new key starts at 0, which never wins because a kept band has a maxLevel of at least 2.
    // Bands may be listed in any order; the map sorts them by start.
    for (const LevelConfiguration& band : listLevelConfiguration)
        ranges[band.MinLevel()] = std::max(ranges[band.MinLevel()], band.MaxLevel());
    int covered = 1;  // every level below this one is held by some band
    // For ranges 1 to 5, 8 to 12 and 9 to 10 (ends excluded), covered becomes 5, the start at 8
    // reports levels 5 to 7, and covered becomes 12. Taking the maximum stops the nested third
    // range from pulling it back to 10 and causing a false gap later.
    for (auto [minimum, maximum] : ranges) {
        if (minimum > covered)
            reader.Problem("listLevelConfiguration", "holds no band for levels " + std::to_string(covered) +
                                                         " to " + std::to_string(minimum - 1));
        covered = std::max(covered, maximum);
    }
}

bool CooldownConfiguration::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"fighterName", "cooldownTime"});
    ReadString(reader, "fighterName", fighterName, LevelConfiguration::MaxNameBytes);
    ReadFloat(reader, "cooldownTime", cooldownTime, 0, FloatMax);
    // The name has no default here, so a record that omits it is rejected, unlike an enemy entry.
    if (Utilities::IsBlank(fighterName)) {
        reader.Problem("fighterName", "is empty");
        return false;
    }
    return true;
}

void CooldownConfigurations::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"listCooldownConfiguration"});
    listCooldownConfiguration =
        records::ReadRecordList<CooldownConfiguration>(reader, "listCooldownConfiguration");
    // An empty list is reported but still kept, so code that takes the first entry as the fallback
    // must allow for there being none.
    if (listCooldownConfiguration.empty())
        reader.Problem("listCooldownConfiguration",
                       "holds no cooldown; at least one is needed as the fallback");
}

}  // namespace Varnholt
