#include "battle/GunSoldierTemplateSettings.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "foundation/detail/RecordFields.h"

namespace Varnholt {

namespace {

using detail::ReadFloat;
using detail::ReadInt;

bool IsGunSoldier(FighterID id) {
    switch (id) {
        case FighterID::Hangun_Soldier:
        case FighterID::Rifle_Soldier:
        case FighterID::Shotgun_Soldier:
        case FighterID::Machinegun_Soldier:
        case FighterID::Flamethrower_Soldier:
        case FighterID::Gatlinggun_Soldier:
        case FighterID::Rocket_Soldier:
            return true;
        default:
            return false;
    }
}

// Reads N finite numbers from a JSON array; false when the value is anything else.
template <int N>
bool ReadNumbers(const nlohmann::json& value, float (&out)[N]) {
    if (!value.is_array() || value.size() != N) return false;
    for (int i = 0; i < N; i++) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

void ReadVector(engine::AssetReader& reader, std::string_view field, glm::vec3& value, float minimum = -1000,
                float maximum = 1000) {
    if (!reader.Has(field)) return;
    float numbers[3];
    if (!ReadNumbers(reader.Raw().at(std::string(field)), numbers)) {
        reader.Problem(field, "is not a list of three numbers; using the default");
        return;
    }
    for (float number : numbers)
        if (number < minimum || number > maximum) {
            reader.Problem(field, "is out of range; using the default");
            return;
        }
    value = {numbers[0], numbers[1], numbers[2]};
}

void ReadColor(engine::AssetReader& reader, std::string_view field, glm::vec4& value) {
    if (!reader.Has(field)) return;
    float numbers[4];
    if (!ReadNumbers(reader.Raw().at(std::string(field)), numbers)) {
        reader.Problem(field, "is not a colour of four numbers; using the default");
        return;
    }
    for (float& number : numbers)
        if (number < 0 || number > 1) {
            reader.Problem(field, "has a channel outside 0..1; clamped");
            number = std::fmin(std::fmax(number, 0.0f), 1.0f);
        }
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

bool GunTemplateSettings::Read(engine::AssetReader& reader) {
    detail::ReportUnknownFields(reader, {"fighterID", "gunSize", "gunOffset", "gunColor", "muzzles"});
    int id = -1;
    ReadInt(reader, "fighterID", id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto known = FighterIDFromInt(id);
    if (!known || !IsGunSoldier(*known)) {
        reader.Problem("fighterID", "names no gun soldier kind");
        return false;
    }
    fighterID = *known;
    ReadVector(reader, "gunSize", gunSize, 0.01f, 10.0f);
    ReadVector(reader, "gunOffset", gunOffset, -10.0f, 10.0f);
    ReadColor(reader, "gunColor", gunColor);
    if (reader.Has("muzzles")) {
        const nlohmann::json& list = reader.Raw().at("muzzles");
        std::vector<glm::vec3> read;
        bool broken = !list.is_array();
        if (!broken)
            for (const nlohmann::json& entry : list) {
                float numbers[3];
                if (!ReadNumbers(entry, numbers)) {
                    broken = true;
                    break;
                }
                read.push_back({numbers[0], numbers[1], numbers[2]});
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
    return true;
}

const GunTemplateSettings& GunSoldierTemplateSettings::Gun(FighterID fighterID) const {
    for (const GunTemplateSettings& gun : guns)
        if (gun.fighterID == fighterID) return gun;
    static const GunTemplateSettings defaults;
    return defaults;
}

void GunSoldierTemplateSettings::Read(engine::AssetReader& reader) {
    detail::ReportUnknownFields(reader, {"bodyRadius",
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
    ReadColor(reader, "playerColor", playerColor);
    ReadColor(reader, "enemyColor", enemyColor);
    ReadColor(reader, "flashColor", flashColor);
    ReadFloat(reader, "sideTint", sideTint, 0.0f, 1.0f);
    ReadFloat(reader, "healthBarHeight", healthBarHeight, 0.0f, 10.0f);
    ReadFloat(reader, "healthBarWidth", healthBarWidth, 0.1f, 5.0f);
    ReadFloat(reader, "healthBarThickness", healthBarThickness, 0.01f, 1.0f);
    ReadColor(reader, "healthBackColor", healthBackColor);
    ReadColor(reader, "playerHealthColor", playerHealthColor);
    ReadColor(reader, "enemyHealthColor", enemyHealthColor);
    ReadFloat(reader, "muzzleFlashSeconds", muzzleFlashSeconds, 0.01f, 1.0f);
    ReadInt(reader, "muzzleFlashParticles", muzzleFlashParticles, 0, 50);
    ReadFloat(reader, "muzzleFlashLifetime", muzzleFlashLifetime, 0.01f, 1.0f);
    ReadFloat(reader, "muzzleFlashSize", muzzleFlashSize, 0.0f, 2.0f);
    ReadColor(reader, "muzzleFlashColor", muzzleFlashColor);
    ReadFloat(reader, "flameLifetime", flameLifetime, 0.05f, 3.0f);
    ReadFloat(reader, "flameRate", flameRate, 0.0f, 500.0f);
    ReadFloat(reader, "flameAngle", flameAngle, 0.0f, 90.0f);
    ReadFloat(reader, "flameSize", flameSize, 0.0f, 3.0f);
    ReadColor(reader, "flameColor", flameColor);
    ReadFloat(reader, "bulletSize", bulletSize, 0.01f, 1.0f);
    ReadColor(reader, "bulletColor", bulletColor);
    guns = detail::ReadRecordList<GunTemplateSettings>(reader, "guns");
}

std::shared_ptr<const GunSoldierTemplateSettings> GunSoldierTemplateSettings::Load() {
    if (auto settings = engine::Resources::Load<GunSoldierTemplateSettings>(std::string(AssetName)))
        return settings;
    engine::Debug::LogError("Gun soldier templates use their built-in look: " + std::string(AssetName) +
                            " could not be read");
    return std::make_shared<GunSoldierTemplateSettings>();
}

}  // namespace Varnholt
