/*
 * Fills the gun soldier and bullet settings from a JSON asset, laying the values found over
 * defaults that the objects already hold. The top-level read first reports unknown field names,
 * then takes each value with its allowed range, and last builds the gun list, where each entry
 * reads itself and can turn itself down. Loading ends in a default-built object if the asset
 * cannot be had, so callers need no null check. From then on the settings are shared as const, and
 * a gun is looked up by its kind.
 */
#include "battle/GunSoldierTemplateSettings.h"

#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "foundation/FighterKinds.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

namespace {

using records::ReadFloat;
using records::ReadInt;

bool IsGunSoldier(FighterID id) {
    return FighterKinds::Is(id, FighterFamily::GunSoldier);
}

// Any finite number; list entries carry no range of their own.
bool PositionFrom(const nlohmann::json& value, glm::vec3& position) {
    // The limits are the whole float range, so the range check turns no finite number away. The
    // three numbers are written from x onward, which works because a vec3 keeps x, y and z side by
    // side.
    constexpr float Huge = std::numeric_limits<float>::max();
    return engine::AssetReader::NumbersFrom(value, &position.x, 3, -Huge, Huge);
}

}  // namespace

bool GunTemplateSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"fighterID", "gunSize", "gunOffset", "gunColor", "muzzles"});
    // Not 0, which could name a real kind: an entry without the field should not pass for one.
    int id = -1;
    // The full int range keeps a wrong number as it is, instead of pulling it to a limit that
    // might be a valid kind. The test below then decides.
    ReadInt(reader, "fighterID", id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto known = FighterIDFromInt(id);
    if (!known || !IsGunSoldier(*known)) {
        reader.Problem("fighterID", "names no gun soldier kind");
        // Leaves before any other field is read, so a rejected entry reports nothing about its
        // sizes or muzzles.
        return false;
    }
    fighterID = *known;
    reader.ReadVec3("gunSize", gunSize, 0.01f, 10.0f);
    reader.ReadVec3("gunOffset", gunOffset, -10.0f, 10.0f);
    reader.ReadColorClamped("gunColor", gunColor);
    if (reader.Has("muzzles")) {
        const nlohmann::json& list = reader.Raw().at("muzzles");
        // Collected apart from `muzzles`, so the list is taken whole or not at all: if the third
        // of three entries is bad, the first two are not kept either.
        std::vector<glm::vec3> read;
        bool broken = !list.is_array();
        if (!broken)
            for (const nlohmann::json& entry : list) {
                glm::vec3 position;
                if (!PositionFrom(entry, position)) {
                    broken = true;
                    break;
                }
                read.push_back(position);
            }
        // The gatling gun picks its barrel from this list and the flamethrower's main flame is its
        // first entry: an empty list would leave the gun with nothing to fire from.
        if (broken)
            reader.Problem(
                "muzzles",
                "is not a list of positions of three numbers; keeping one muzzle at the gun's front");
        else if (read.empty())
            reader.Problem("muzzles",
                           "is empty; a gun needs at least one muzzle, keeping one at the gun's front");
        else
            muzzles = std::move(read);
    }
    // A bad muzzle list does not cost the entry its place: it keeps the default muzzle along with
    // the size, offset and colour that were read.
    return true;
}

// The first entry of a kind wins, so a duplicate further down has no effect. The reference leads
// into `guns` and lasts as long as these settings do.
const GunTemplateSettings& GunSoldierTemplateSettings::Gun(FighterID fighterID) const {
    for (const GunTemplateSettings& gun : guns)
        if (gun.fighterID == fighterID) return gun;
    // Shared by all kinds without an entry. Its fighterID is the default one, not the kind asked
    // for, so callers should go on using their own.
    static const GunTemplateSettings defaults;
    return defaults;
}

void GunSoldierTemplateSettings::Read(engine::AssetReader& reader) {
    // Must stay in step with the reads below: a field read there but absent here would be reported
    // as unknown, although its value is used.
    records::ReportUnknownFields(reader, {"bodyRadius",
                                          "bodyHeight",
                                          "handSize",
                                          "pivotHeight",
                                          "obstacleRadius",
                                          "skinWidth",
                                          "playerColor",
                                          "enemyColor",
                                          "flashColor",
                                          "sideTint",
                                          "healthBarHeight",
                                          "healthBarWidth",
                                          "healthBarThickness",
                                          "healthBackColor",
                                          "playerHealthColor",
                                          "enemyHealthColor",
                                          "muzzleFlashSeconds",
                                          "muzzleFlashParticles",
                                          "muzzleFlashLifetime",
                                          "muzzleFlashSize",
                                          "muzzleFlashColor",
                                          "flameLifetime",
                                          "flameRate",
                                          "flameAngle",
                                          "flameSize",
                                          "flameColor",
                                          "bulletSize",
                                          "bulletColor",
                                          "guns"});
    ReadFloat(reader, "bodyRadius", bodyRadius, 0.1f, 2.0f);
    ReadFloat(reader, "bodyHeight", bodyHeight, 0.5f, 5.0f);
    ReadFloat(reader, "handSize", handSize, 0.05f, 1.0f);
    ReadFloat(reader, "pivotHeight", pivotHeight, 0.0f, 5.0f);
    ReadFloat(reader, "obstacleRadius", obstacleRadius, 0.1f, 3.0f);
    ReadFloat(reader, "skinWidth", skinWidth, 0.01f, 0.5f);
    reader.ReadColorClamped("playerColor", playerColor);
    reader.ReadColorClamped("enemyColor", enemyColor);
    reader.ReadColorClamped("flashColor", flashColor);
    ReadFloat(reader, "sideTint", sideTint, 0.0f, 1.0f);
    ReadFloat(reader, "healthBarHeight", healthBarHeight, 0.0f, 10.0f);
    ReadFloat(reader, "healthBarWidth", healthBarWidth, 0.1f, 5.0f);
    ReadFloat(reader, "healthBarThickness", healthBarThickness, 0.01f, 1.0f);
    reader.ReadColorClamped("healthBackColor", healthBackColor);
    reader.ReadColorClamped("playerHealthColor", playerHealthColor);
    reader.ReadColorClamped("enemyHealthColor", enemyHealthColor);
    ReadFloat(reader, "muzzleFlashSeconds", muzzleFlashSeconds, 0.01f, 1.0f);
    // 0 is allowed and turns the flash's burst off.
    ReadInt(reader, "muzzleFlashParticles", muzzleFlashParticles, 0, 50);
    ReadFloat(reader, "muzzleFlashLifetime", muzzleFlashLifetime, 0.01f, 1.0f);
    ReadFloat(reader, "muzzleFlashSize", muzzleFlashSize, 0.0f, 2.0f);
    reader.ReadColorClamped("muzzleFlashColor", muzzleFlashColor);
    ReadFloat(reader, "flameLifetime", flameLifetime, 0.05f, 3.0f);
    ReadFloat(reader, "flameRate", flameRate, 0.0f, 500.0f);
    ReadFloat(reader, "flameAngle", flameAngle, 0.0f, 90.0f);
    ReadFloat(reader, "flameSize", flameSize, 0.0f, 3.0f);
    reader.ReadColorClamped("flameColor", flameColor);
    ReadFloat(reader, "bulletSize", bulletSize, 0.01f, 1.0f);
    reader.ReadColorClamped("bulletColor", bulletColor);
    // Comes from the list's own records, and entries that return false are left out. A kind
    // dropped this way gets the default gun from Gun().
    guns = records::ReadRecordList<GunTemplateSettings>(reader, "guns");
}

// The fallback is a new object on each failed call, and each such call logs the error again.
std::shared_ptr<const GunSoldierTemplateSettings> GunSoldierTemplateSettings::Load() {
    if (auto settings = engine::Resources::Load<GunSoldierTemplateSettings>(std::string(AssetName)))
        return settings;
    engine::Debug::LogError("Gun soldier templates use their built-in look: " + std::string(AssetName) +
                            " could not be read");
    return std::make_shared<GunSoldierTemplateSettings>();
}

}  // namespace Varnholt
