/*
 * Reads the designers' values for vehicles, rockets, melee fighters, skills and cash, and answers
 * lookups by vehicle or rocket kind. Single values are laid over the defaults in the object, while
 * vehicles and rockets are lists of records that each read themselves. A vehicle record first
 * takes the built-in layout of its kind, so its file entry needs to hold only what differs. The
 * same built-in layouts answer for vehicles that have no entry, and a failed load yields an object
 * that works from defaults alone.
 */
#include "battle/HeavyTemplateSettings.h"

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

bool IsVehicle(FighterID id) {
    return FighterKinds::Is(id, FighterFamily::Vehicle);
}

// Any finite number; list entries carry no range of their own.
bool PositionFrom(const nlohmann::json& value, glm::vec3& position) {
    // The widest limits a float allows, so the range check lets any finite number through.
    constexpr float Huge = std::numeric_limits<float>::max();
    return engine::AssetReader::NumbersFrom(value, &position.x, 3, -Huge, Huge);
}

// A list of positions; a broken list keeps the default.
bool ReadPositions(engine::AssetReader& reader, std::string_view field, std::vector<glm::vec3>& value) {
    // True means that `value` was replaced. A missing field and a broken list both give false and
    // leave it alone, but only the broken one is reported. An empty list is not broken: it gives
    // true and an empty `value`, so a caller that needs entries must count them.
    if (!reader.Has(field)) return false;
    const nlohmann::json& list = reader.Raw().at(std::string(field));
    std::vector<glm::vec3> read;
    bool broken = !list.is_array();
    if (!broken)
        for (const nlohmann::json& entry : list) {
            glm::vec3 position;
            if (!PositionFrom(entry, position)) {
                // One bad entry spoils the whole list; the positions read before it are thrown
                // away with `read`.
                broken = true;
                break;
            }
            read.push_back(position);
        }
    if (broken) {
        reader.Problem(field, "is not a list of positions of three numbers; using the default");
        return false;
    }
    value = std::move(read);
    return true;
}

// Starts from the defaults of VehicleLayout and changes only what differs for the kind. The tank
// has no case of its own and takes them as they are.
VehicleLayout DefaultVehicle(FighterID id) {
    VehicleLayout layout;
    layout.fighterID = id;
    switch (id) {
        case FighterID::Rocket_Vehicle:
            // Two launchers, mirrored about the middle, which is exactly what MinimumLaunchers
            // asks of this kind.
            layout.launchers = {{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}};
            layout.weaponSize = {0.4f, 0.4f, 1.4f};
            break;
        case FighterID::Drone_Vehicle:
            layout.bodySize = {1.2f, 0.4f, 1.2f};
            layout.bodyHeight = 0.0f;
            layout.colliderRadius = 0.9f;
            // Negative, so the drone aims from below its own origin.
            layout.aimHeight = -0.3f;
            layout.weaponSize = {0.2f, 0.2f, 0.8f};
            layout.weaponOffset = {0.0f, 0.0f, 0.3f};
            // The four rotors stand 0.8 out on each axis, beyond the body's half width of 0.6, so
            // they clear its corners.
            layout.rotors = {
                {-0.8f, 0.25f, 0.8f}, {0.8f, 0.25f, 0.8f}, {-0.8f, 0.25f, -0.8f}, {0.8f, 0.25f, -0.8f}};
            layout.healthBarHeight = 1.2f;
            break;
        case FighterID::Nuclear_Vehicle:
            layout.bodySize = {3.0f, 1.4f, 5.0f};
            layout.bodyHeight = 0.8f;
            layout.colliderRadius = 1.8f;
            layout.colliderHeight = 3.6f;
            layout.obstacleRadius = 2.5f;
            layout.aimHeight = 1.8f;
            layout.weaponSize = {0.5f, 0.5f, 2.2f};
            // Three launchers spaced 0.8 apart. MinimumLaunchers asks for just one here, so a
            // designer's list may be shorter than this.
            layout.launchers = {{-0.8f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.5f}, {0.8f, 0.0f, -0.5f}};
            layout.healthBarHeight = 3.4f;
            break;
        default:
            break;
    }
    return layout;
}

}  // namespace

// The built-in layouts have to meet these numbers too, because Read falls back on them when a
// designer's list is too short.
int VehicleLayout::MinimumLaunchers(FighterID fighterID) {
    switch (fighterID) {
        case FighterID::Rocket_Vehicle:
            return 2;
        default:
            return 1;
    }
}

bool VehicleLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(
        reader,
        {"fighterID", "bodySize", "bodyHeight", "colliderRadius", "colliderHeight", "obstacleRadius",
         "aimHeight", "weaponSize", "weaponOffset", "weaponColor", "launchers", "rotors", "healthBarHeight"});
    // Stays -1 when the field is missing, so that the entry is not taken for the kind numbered 0.
    int id = -1;
    ReadInt(reader, "fighterID", id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto known = FighterIDFromInt(id);
    if (!known || !IsVehicle(*known)) {
        reader.Problem("fighterID", "names no vehicle kind");
        return false;
    }
    *this = DefaultVehicle(*known);
    // The kind's built-in layout has just replaced the whole object, so a value missing from here
    // on keeps that kind's number: a drone entry with nothing but a bodySize still has
    // colliderRadius 0.9. The kind must therefore be read first, as the assignment would wipe out
    // any field read before it.
    reader.ReadVec3("bodySize", bodySize, 0.1f, 20.0f);
    ReadFloat(reader, "bodyHeight", bodyHeight, 0.0f, 20.0f);
    ReadFloat(reader, "colliderRadius", colliderRadius, 0.1f, 10.0f);
    ReadFloat(reader, "colliderHeight", colliderHeight, 0.2f, 20.0f);
    ReadFloat(reader, "obstacleRadius", obstacleRadius, 0.1f, 10.0f);
    // The range reaches below zero because a hovering kind may aim from under its origin, as the
    // drone's -0.3 does.
    ReadFloat(reader, "aimHeight", aimHeight, -20.0f, 20.0f);
    reader.ReadVec3("weaponSize", weaponSize, 0.05f, 20.0f);
    reader.ReadVec3("weaponOffset", weaponOffset, -20.0f, 20.0f);
    reader.ReadColorClamped("weaponColor", weaponColor);
    // Held apart until its length is known. A rocket vehicle with one launcher in the file has 1 <
    // 2, so the problem is reported and the built-in two stay.
    std::vector<glm::vec3> read;
    if (ReadPositions(reader, "launchers", read)) {
        // A launcher list shorter than the kind fires from would leave turns without a muzzle.
        if (static_cast<int>(read.size()) < MinimumLaunchers(fighterID))
            reader.Problem("launchers",
                           "has " + std::to_string(read.size()) + " entries where this kind needs " +
                               std::to_string(MinimumLaunchers(fighterID)) + "; using the default");
        else
            launchers = std::move(read);
    }
    // The result is not needed: no kind has a least number of rotors, and an empty list simply
    // removes them.
    ReadPositions(reader, "rotors", rotors);
    ReadFloat(reader, "healthBarHeight", healthBarHeight, 0.0f, 20.0f);
    return true;
}

bool RocketLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"rocketBulletType", "size", "color", "trailColor", "blastColor"});
    // Starts outside the valid range, so an entry without the field fails the test below.
    int type = -1;
    ReadInt(reader, "rocketBulletType", type, std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max());
    // Accepts the numbers from 0 to Nuclear_Vehicle_Bullet, which must therefore be the highest
    // value of the enum. A kind added after it would be refused until this bound moves.
    if (type < 0 || type > static_cast<int>(RocketBulletType::Nuclear_Vehicle_Bullet)) {
        reader.Problem("rocketBulletType", "names no rocket kind");
        return false;
    }
    // The cast does no check of its own, so it has to follow the range test.
    rocketBulletType = static_cast<RocketBulletType>(type);
    reader.ReadVec3("size", size, 0.02f, 10.0f);
    reader.ReadColorClamped("color", color);
    reader.ReadColorClamped("trailColor", trailColor);
    reader.ReadColorClamped("blastColor", blastColor);
    return true;
}

// Looks in three places: the designers' entries, where the first of a kind wins, then the built-in
// layout of the kind, then the tank's. A layout is thus returned for any kind, even one that is no
// vehicle.
const VehicleLayout& HeavyTemplateSettings::Vehicle(FighterID fighterID) const {
    for (const VehicleLayout& vehicle : vehicles)
        if (vehicle.fighterID == fighterID) return vehicle;
    // Built once, at the first call that finds no designer's entry, and kept for the whole run, so
    // the references handed out stay valid. A new vehicle kind needs a line here as well as a case
    // in DefaultVehicle, or it gets the tank's layout.
    static const VehicleLayout defaults[] = {
        DefaultVehicle(FighterID::Tank_Vehicle), DefaultVehicle(FighterID::Rocket_Vehicle),
        DefaultVehicle(FighterID::Drone_Vehicle), DefaultVehicle(FighterID::Nuclear_Vehicle)};
    for (const VehicleLayout& vehicle : defaults)
        if (vehicle.fighterID == fighterID) return vehicle;
    return defaults[0];
}

// Unlike vehicles, rockets have no built-in look per kind: all kinds without an entry share one
// default, whose rocketBulletType need not be the one asked for.
const RocketLayout& HeavyTemplateSettings::Rocket(RocketBulletType rocketBulletType) const {
    for (const RocketLayout& rocket : rockets)
        if (rocket.rocketBulletType == rocketBulletType) return rocket;
    static const RocketLayout defaults;
    return defaults;
}

void HeavyTemplateSettings::Read(engine::AssetReader& reader) {
    // Lists the names read below. The two must change together, or a field in use is reported as
    // unknown.
    records::ReportUnknownFields(reader, {"playerColor",      "enemyColor",
                                          "flashColor",       "skinWidth",
                                          "healthBarWidth",   "healthBarThickness",
                                          "healthBackColor",  "playerHealthColor",
                                          "enemyHealthColor", "muzzleFlashParticles",
                                          "muzzleFlashSize",  "muzzleFlashColor",
                                          "vehicles",         "rockets",
                                          "meleeBodyRadius",  "meleeBodyHeight",
                                          "meleeHitPoint",    "meleeAttackRadius",
                                          "bladeColor",       "meleeAnimator",
                                          "meleeAttackSound", "meleeHitSound",
                                          "healingZoneColor", "lightningBolts",
                                          "lightningColor",   "fireballSize",
                                          "fireballColor",    "slamColor",
                                          "cashFontSize",     "cashSize",
                                          "cashColor",        "sideTint"});
    reader.ReadColorClamped("playerColor", playerColor);
    reader.ReadColorClamped("enemyColor", enemyColor);
    reader.ReadColorClamped("flashColor", flashColor);
    // Limited to 0..1 because it is a share of the way from the look's own colour to the side's.
    ReadFloat(reader, "sideTint", sideTint, 0.0f, 1.0f);
    ReadFloat(reader, "skinWidth", skinWidth, 0.01f, 0.5f);
    ReadFloat(reader, "healthBarWidth", healthBarWidth, 0.1f, 10.0f);
    ReadFloat(reader, "healthBarThickness", healthBarThickness, 0.01f, 1.0f);
    reader.ReadColorClamped("healthBackColor", healthBackColor);
    reader.ReadColorClamped("playerHealthColor", playerHealthColor);
    reader.ReadColorClamped("enemyHealthColor", enemyHealthColor);
    ReadInt(reader, "muzzleFlashParticles", muzzleFlashParticles, 0, 50);
    ReadFloat(reader, "muzzleFlashSize", muzzleFlashSize, 0.0f, 5.0f);
    reader.ReadColorClamped("muzzleFlashColor", muzzleFlashColor);
    // Each record checks its own kind, and those that name none are left out, so Vehicle() and
    // Rocket() fall back to the defaults for them.
    vehicles = records::ReadRecordList<VehicleLayout>(reader, "vehicles");
    rockets = records::ReadRecordList<RocketLayout>(reader, "rockets");
    ReadFloat(reader, "meleeBodyRadius", meleeBodyRadius, 0.1f, 2.0f);
    ReadFloat(reader, "meleeBodyHeight", meleeBodyHeight, 0.5f, 5.0f);
    reader.ReadVec3("meleeHitPoint", meleeHitPoint, -10.0f, 10.0f);
    ReadFloat(reader, "meleeAttackRadius", meleeAttackRadius, 0.1f, 10.0f);
    reader.ReadColorClamped("bladeColor", bladeColor);
    records::ReadString(reader, "meleeAnimator", meleeAnimator);
    records::ReadString(reader, "meleeAttackSound", meleeAttackSound);
    records::ReadString(reader, "meleeHitSound", meleeHitSound);
    reader.ReadColorClamped("healingZoneColor", healingZoneColor);
    // At least one bolt, so the list of bolts can never be set to nothing by the asset.
    ReadInt(reader, "lightningBolts", lightningBolts, 1, 20);
    reader.ReadColorClamped("lightningColor", lightningColor);
    ReadFloat(reader, "fireballSize", fireballSize, 0.1f, 10.0f);
    reader.ReadColorClamped("fireballColor", fireballColor);
    reader.ReadColorClamped("slamColor", slamColor);
    ReadInt(reader, "cashFontSize", cashFontSize, 1, 300);
    reader.ReadVec2("cashSize", cashSize, 1.0f, 2000.0f);
    reader.ReadColorClamped("cashColor", cashColor);
}

// A missing or unreadable asset is logged as an error and does not stop the game: the caller gets
// a default-built object, whose empty lists send the lookups to the built-in layouts.
std::shared_ptr<const HeavyTemplateSettings> HeavyTemplateSettings::Load() {
    if (auto settings = engine::Resources::Load<HeavyTemplateSettings>(std::string(AssetName)))
        return settings;
    engine::Debug::LogError("Rocket, vehicle, melee, skill and cash templates use their built-in look: " +
                            std::string(AssetName) + " could not be read");
    return std::make_shared<HeavyTemplateSettings>();
}

}  // namespace Varnholt
