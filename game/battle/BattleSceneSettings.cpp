/*
 * Turns the JSON of the battle's two assets into checked settings. BattleWorldSettings::Read and
 * BattleSceneSettings::Read are the entry points and pass nested records on to the Read of their
 * layout class. Such a Read fills the fields over their defaults, each within its limits, and
 * returns false when the record is useless without a value: an id, an environment, a prop's parts.
 * Once the world's lists are filled, further passes drop repeats and then report gaps, so the gap
 * checks see only records that were kept.
 */
#include "battle/BattleSceneSettings.h"

#include <set>
#include <string>

#include "engine/Resources.h"
#include "foundation/RecordFields.h"
#include "foundation/Utilities.h"

namespace Varnholt {

namespace {

using records::ReadFloat;
using records::ReadInt;
using records::ReadString;

// Keys of the "effects" object, indexed by EffectKind: a name's position here becomes its index
// into BattleSceneSettings::effects, so the order must follow the enum. A new kind needs its name
// too, since a slot left out would be a null pointer that the key comparison in Read cannot take.
constexpr const char* EffectKindNames[EffectKindCount] = {
    "FighterInit",  "BulletExplode", "SoldierExplode", "TankExplode",
    "DroneExplode", "RocketExplode", "NuclearExplode",
};

// Starts from the value already held, so an absent field keeps the record's default. The limits
// are far wider than the enum on purpose: a wrong number gets as far as EnvironmentTypeFromInt and
// fails the record, rather than being judged by a range here. `value` changes only on success.
bool ReadEnvironment(engine::AssetReader& reader, Varnholt::EnvironmentType& value) {
    int number = static_cast<int>(value);
    ReadInt(reader, "environmentType", number, -1000000, 1000000);
    auto known = EnvironmentTypeFromInt(number);
    if (!known) {
        reader.Problem("environmentType", "names no environment");
        return false;
    }
    value = *known;
    return true;
}

}  // namespace

// No field is essential here, so the record is always accepted; the lower limit of 0.1 keeps every
// edge of the box above zero.
bool ObstacleLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"center", "size"});
    reader.ReadVec2("center", center, -1000, 1000);
    reader.ReadVec3("size", size, 0.1f, 200);
    return true;
}

bool SpawnerLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"position", "yaw", "spawnRadius"});
    reader.ReadVec2("position", position, -1000, 1000);
    ReadFloat(reader, "yaw", yaw, -360, 360);
    ReadInt(reader, "spawnRadius", spawnRadius, 1, 50);
    return true;
}

// The id and the environment come first because a map without either is refused; an absent id
// fails like a blank one, since the default is empty. Everything after them has a usable default.
bool MapLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"mapID", "environmentType", "width", "length", "groundColor",
                                          "obstacleColor", "obstacles", "spawners"});
    ReadString(reader, "mapID", mapID);
    if (Utilities::IsBlank(mapID)) {
        reader.Problem("mapID", "is empty");
        return false;
    }
    if (!ReadEnvironment(reader, environmentType)) return false;
    ReadFloat(reader, "width", width, 10, 500);
    ReadFloat(reader, "length", length, 10, 500);
    reader.ReadColor("groundColor", groundColor);
    reader.ReadColor("obstacleColor", obstacleColor);
    obstacles = records::ReadRecordList<ObstacleLayout>(reader, "obstacles");
    spawners = records::ReadRecordList<SpawnerLayout>(reader, "spawners");
    // A map without spawners would hold no enemies and be cleared on entry: worth a word, not a drop.
    if (spawners.empty()) reader.Problem("spawners", "is empty; the map will have no enemies");
    return true;
}

// Refused only for a blank id, which could not serve as a pool key; the sizes and the colour fall
// back to defaults.
bool BridgeGroundLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"bridgeGroundID", "width", "length", "color"});
    ReadString(reader, "bridgeGroundID", bridgeGroundID);
    if (Utilities::IsBlank(bridgeGroundID)) {
        reader.Problem("bridgeGroundID", "is empty");
        return false;
    }
    ReadFloat(reader, "width", width, 5, 500);
    ReadFloat(reader, "length", length, 51, 500);
    reader.ReadColor("color", color);
    return true;
}

// A prop without parts would be picked for a spot and show nothing, so it is refused here and
// `props` holds only drawable ones.
bool SceneryProp::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"parts"});
    parts = detail::ReadParts(reader, "parts");
    if (parts.empty()) {
        reader.Problem("parts", "is missing or empty");
        return false;
    }
    return true;
}

// Only the environment can fail the record, as it is the key Scenery() looks up. The patch colours
// are read by hand because they are bare number lists, not records.
bool SceneryLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(
        reader, {"environmentType", "groundColor", "reach", "margin", "spacing", "rows", "patches",
                 "patchColors", "props", "zenithColor", "horizonColor", "fogStart", "fogEnd", "grain"});
    if (!ReadEnvironment(reader, environmentType)) return false;
    reader.ReadColor("groundColor", groundColor);
    ReadFloat(reader, "reach", reach, 0, 200);
    ReadFloat(reader, "margin", margin, 0, 50);
    ReadFloat(reader, "spacing", spacing, 1, 100);
    ReadInt(reader, "rows", rows, 0, 10);
    ReadInt(reader, "patches", patches, 0, 200);
    if (reader.Has("patchColors")) {
        const nlohmann::json& list = reader.Raw().at("patchColors");
        if (!list.is_array()) reader.Problem("patchColors", "is not a list; no patches");
        // The list test sits in the loop condition, so a value of another type is reported once
        // above and then yields no colours. A bad entry is skipped and the later ones move up:
        // with entry 1 of 3 broken, entries 0 and 2 become colours 0 and 1, while the message
        // keeps the index from the asset.
        for (std::size_t i = 0; list.is_array() && i < list.size(); i++) {
            glm::vec4 color;
            // Writes four floats starting at x, relying on vec4 storing its components in a row.
            // `color` has no set value before this, so it is used only when the call succeeds.
            if (engine::AssetReader::NumbersFrom(list[i], &color.x, 4, 0, 1))
                patchColors.push_back(color);
            else
                reader.Problem("patchColors[" + std::to_string(i) + "]",
                               "is not a list of 4 numbers in 0..1; dropped");
        }
    }
    props = records::ReadRecordList<SceneryProp>(reader, "props");
    reader.ReadColor("zenithColor", zenithColor);
    reader.ReadColor("horizonColor", horizonColor);
    ReadFloat(reader, "fogStart", fogStart, 0, 1000);
    // Needs fogStart read first, as the lower limit is built from it: a fogStart of 45 makes it
    // 46, and the highest, 1000, makes it 1001, still under the 2000 cap. The gap of at least 1
    // keeps the fog range from being empty.
    ReadFloat(reader, "fogEnd", fogEnd, fogStart + 1, 2000);
    ReadFloat(reader, "grain", grain, 0, 1);
    return true;
}

// The result points into `sceneries`, so it is valid only while these settings live and the list
// is unchanged.
const SceneryLayout* BattleWorldSettings::Scenery(Varnholt::EnvironmentType environmentType) const {
    for (const SceneryLayout& scenery : sceneries)
        if (scenery.environmentType == environmentType) return &scenery;
    return nullptr;
}

void BattleWorldSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"bridgeGrounds", "maps", "sceneries"});
    bridgeGrounds = records::ReadRecordList<BridgeGroundLayout>(reader, "bridgeGrounds");
    maps = records::ReadRecordList<MapLayout>(reader, "maps");
    sceneries = records::ReadRecordList<SceneryLayout>(reader, "sceneries");
    std::set<int> sceneryEnvironments;
    // insert().second is true the first time an environment turns up, so the first scenery stays
    // and later ones go. This leaves one possible answer for Scenery().
    std::erase_if(sceneries, [&](const SceneryLayout& scenery) {
        if (sceneryEnvironments.insert(static_cast<int>(scenery.environmentType)).second) return false;
        reader.Problem("sceneries", "repeats the environment " +
                                        std::string(EnvironmentTypeName(scenery.environmentType)) +
                                        "; the repeat is dropped");
        return true;
    });
    // Pool keys must be unique, or two templates would pass for one another.
    std::set<std::string> seen;
    std::erase_if(bridgeGrounds, [&](const BridgeGroundLayout& bridge) {
        if (seen.insert(bridge.bridgeGroundID).second) return false;
        reader.Problem("bridgeGrounds",
                       "repeats the id '" + bridge.bridgeGroundID + "'; the repeat is dropped");
        return true;
    });
    // Emptied between the two lists because ids need to be unique only within their own kind: a
    // map and a bridge ground may share one, as their template names carry different prefixes.
    seen.clear();
    std::erase_if(maps, [&](const MapLayout& map) {
        if (seen.insert(map.mapID).second) return false;
        reader.Problem("maps", "repeats the id '" + map.mapID + "'; the repeat is dropped");
        return true;
    });
    if (bridgeGrounds.empty())
        reader.Problem("bridgeGrounds", "holds no bridge ground; no level can be built");
    // Runs after the repeats are gone and only reports; nothing is dropped or filled in. The loop
    // counts on the environments being numbered from 0 without gaps.
    for (int env = 0; env < EnvironmentTypeCount; env++) {
        bool found = false;
        for (const MapLayout& map : maps) found = found || static_cast<int>(map.environmentType) == env;
        if (!found)
            reader.Problem("maps", "has no map for " + std::string(EnvironmentTypeName(
                                                           static_cast<Varnholt::EnvironmentType>(env))));
    }
}

bool EffectLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(
        reader, {"duration", "startLifetime", "startSpeed", "startSize", "shapeRadius", "burstCount",
                 "gravityModifier", "color", "endSize", "endColor", "glow"});
    ReadFloat(reader, "duration", duration, 0.05f, 2);
    ReadFloat(reader, "startLifetime", startLifetime, 0.05f, 2);
    ReadFloat(reader, "startSpeed", startSpeed, 0, 100);
    ReadFloat(reader, "startSize", startSize, 0.01f, 20);
    ReadFloat(reader, "shapeRadius", shapeRadius, 0, 50);
    ReadInt(reader, "burstCount", burstCount, 0, 500);
    ReadFloat(reader, "gravityModifier", gravityModifier, -5, 5);
    reader.ReadColor("color", color);
    ReadFloat(reader, "endSize", endSize, 0, 10);
    reader.ReadColor("endColor", endColor);
    glow = reader.Get<bool>("glow", glow);
    return true;
}

// Unlike the lists, "effects" is an object keyed by kind name, so designers may give just some
// kinds and the others keep the defaults of EffectLayout.
void BattleSceneSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"testLevel", "reviveWaitTime", "cameraOffset", "cameraPitch",
                                          "cameraFieldOfView", "lightEuler", "effects", "confetti"});
    ReadInt(reader, "testLevel", testLevel, 0, 1000000);
    ReadFloat(reader, "reviveWaitTime", reviveWaitTime, 0, 60);
    reader.ReadVec3("cameraOffset", cameraOffset, -200, 200);
    ReadFloat(reader, "cameraPitch", cameraPitch, 0, 90);
    ReadFloat(reader, "cameraFieldOfView", cameraFieldOfView, 10, 120);
    reader.ReadVec3("lightEuler", lightEuler, -360, 360);
    if (reader.Has("effects")) {
        const nlohmann::json& list = reader.Raw().at("effects");
        if (!list.is_object()) {
            reader.Problem("effects", "is not an object of effect kinds; using the defaults");
        } else {
            for (auto it = list.begin(); it != list.end(); ++it) {
                int kind = -1;
                // Turns the key into its index, for example "TankExplode" into 3. An unknown key
                // leaves -1, which the next test catches before it can index the array.
                for (int i = 0; i < EffectKindCount; i++)
                    if (it.key() == EffectKindNames[i]) kind = i;
                if (kind < 0 || !it.value().is_object()) {
                    reader.Problem("effects." + it.key(), "is no effect kind with settings; ignored");
                    continue;
                }
                // The nested reader gets a label with the effect's key, so a problem inside it
                // names the effect as well as the asset. The result of Read is not needed, as
                // EffectLayout::Read accepts every record.
                engine::AssetReader entry(it.value(), reader.File() + " effects." + it.key());
                effects[kind].Read(entry);
            }
        }
    }
    confetti = records::ReadRecordList<EffectLayout>(reader, "confetti");
}

}  // namespace Varnholt
