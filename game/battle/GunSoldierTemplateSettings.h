#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/Enums.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

// The look and build of one kind's gun. Offsets are metres in the soldier's own frame (x right,
// y up, z forward); colours are RGBA in 0..1.
class GunTemplateSettings {
public:
    FighterID fighterID = FighterID::Hangun_Soldier;
    glm::vec3 gunSize{0.12f, 0.12f, 0.5f};   // edge lengths of the gun's box [Limit: > 0]
    glm::vec3 gunOffset{0.3f, 1.1f, 0.35f};  // gun centre from the soldier's origin
    glm::vec4 gunColor{0.15f, 0.15f, 0.15f, 1.0f};
    std::vector<glm::vec3> muzzles{{0.0f, 0.0f, 0.3f}};  // from the gun's centre [Limit: at least one]

    // False when the entry names no gun soldier kind; the caller drops it.
    bool Read(engine::AssetReader& reader);
};

// Designer values of the gun soldier and bullet templates ("class": "GunSoldierTemplateSettings",
// resources/Battle/GunSoldierTemplates.json). Missing values keep these defaults; broken ones are
// reported with file and field and mended.
class GunSoldierTemplateSettings {
public:
    static constexpr std::string_view ClassName = "GunSoldierTemplateSettings";
    static constexpr std::string_view AssetName = "Battle/GunSoldierTemplates";

    // Body: a capsule standing on the soldier's pivot.
    float bodyRadius = 0.4f;      // metres [Limit: 0.1 .. 2]
    float bodyHeight = 1.8f;      // metres, end to end [Limit: 0.5 .. 5]
    float handSize = 0.25f;       // metres across [Limit: 0.05 .. 1]
    float pivotHeight = 1.1f;     // metres, where the pivot kinds carry their gun [Limit: 0 .. 5]
    float obstacleRadius = 0.5f;  // metres, hole cut in the navigation mesh while firing [Limit: 0.1 .. 3]
    float skinWidth = 0.05f;      // metres [Limit: 0.01 .. 0.5]
    glm::vec4 playerColor{0.2f, 0.45f, 0.95f, 1.0f};
    glm::vec4 enemyColor{0.9f, 0.25f, 0.2f, 1.0f};
    glm::vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};  // the hit flash
    // How far the look's body, arms and helmet lean to the side's colour: 0 keeps the kind's own
    // colours, 1 paints them in the side's [Limit: 0 .. 1].
    float sideTint = 0.7f;

    // Health bar: a panel over the head that faces the camera.
    float healthBarHeight = 2.3f;      // metres above the pivot [Limit: 0 .. 10]
    float healthBarWidth = 1.2f;       // metres [Limit: 0.1 .. 5]
    float healthBarThickness = 0.15f;  // metres [Limit: 0.01 .. 1]
    glm::vec4 healthBackColor{0.1f, 0.1f, 0.1f, 0.8f};
    glm::vec4 playerHealthColor{0.3f, 0.9f, 0.3f, 1.0f};
    glm::vec4 enemyHealthColor{0.95f, 0.3f, 0.25f, 1.0f};

    // Muzzle flash of every shot.
    float muzzleFlashSeconds = 0.05f;   // [Limit: 0.01 .. 1]
    int muzzleFlashParticles = 4;       // [Limit: 0 .. 50]
    float muzzleFlashLifetime = 0.08f;  // seconds [Limit: 0.01 .. 1]
    float muzzleFlashSize = 0.2f;       // metres [Limit: 0 .. 2]
    glm::vec4 muzzleFlashColor{1.0f, 0.85f, 0.4f, 1.0f};

    // Flamethrower flames; their start speeds come from the soldier's reach at run time.
    float flameLifetime = 0.35f;  // seconds [Limit: 0.05 .. 3]
    float flameRate = 40.0f;      // particles per second [Limit: 0 .. 500]
    float flameAngle = 12.0f;     // cone half-angle, degrees [Limit: 0 .. 90]
    float flameSize = 0.4f;       // metres [Limit: 0 .. 3]
    glm::vec4 flameColor{1.0f, 0.5f, 0.1f, 1.0f};

    // Bullet: a small unlit ball with no collider of its own.
    float bulletSize = 0.12f;  // metres [Limit: 0.01 .. 1]
    glm::vec4 bulletColor{1.0f, 0.9f, 0.3f, 1.0f};

    // One entry per gun soldier kind; a kind without one uses the defaults above.
    std::vector<GunTemplateSettings> guns;

    const GunTemplateSettings& Gun(FighterID fighterID) const;
    void Read(engine::AssetReader& reader);

    // The shipped settings, or the defaults (after an error) when the asset is missing.
    static std::shared_ptr<const GunSoldierTemplateSettings> Load();
};

}  // namespace Varnholt
