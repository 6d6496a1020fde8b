#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/Enums.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

// The look and build of one vehicle kind. Offsets are metres in the vehicle's own frame (x right,
// y up, z forward) from its pivot on the ground; colours are RGBA in 0..1.
class VehicleLayout {
public:
    FighterID fighterID = FighterID::Tank_Vehicle;
    glm::vec3 bodySize{2.4f, 1.0f, 3.2f};  // the body box [Limit: each 0.1 .. 20]
    float bodyHeight = 0.6f;               // the body box's centre above the pivot [Limit: 0 .. 20]
    float colliderRadius = 1.4f;           // the mover capsule (the drone: a sphere) [Limit: 0.1 .. 10]
    float colliderHeight = 2.0f;           // the mover capsule, end to end [Limit: 0.2 .. 20]
    float obstacleRadius = 1.6f;           // hole cut in the navigation mesh while firing [Limit: 0.1 .. 10]
    float aimHeight = 1.4f;                // the aim pivot above the pivot [Limit: 0 .. 20]
    glm::vec3 weaponSize{0.5f, 0.4f, 1.6f};    // one weapon's box [Limit: each 0.05 .. 20]
    glm::vec3 weaponOffset{0.0f, 0.0f, 0.5f};  // weapon centre from the aim pivot
    glm::vec4 weaponColor{0.2f, 0.2f, 0.2f, 1.0f};
    // Launcher positions from the aim pivot, one weapon and muzzle each, the muzzle at the weapon's
    // front. The rocket launcher needs two (left, then right); the others at least one.
    std::vector<glm::vec3> launchers{{0.0f, 0.0f, 0.0f}};
    std::vector<glm::vec3> rotors;  // the drone's rotors, from its pivot
    float healthBarHeight = 2.6f;   // metres above the pivot [Limit: 0 .. 20]

    // False when the entry names no vehicle kind; the caller drops it.
    bool Read(engine::AssetReader& reader);
    // The launchers a kind needs at least.
    static int MinimumLaunchers(FighterID fighterID);
};

// The look of the rockets of one kind and of their seven-part blast.
class RocketLayout {
public:
    Varnholt::RocketBulletType rocketBulletType = Varnholt::RocketBulletType::Soldier_Bullet;
    glm::vec3 size{0.2f, 0.2f, 0.6f};  // [Limit: each 0.02 .. 10]
    glm::vec4 color{0.85f, 0.85f, 0.8f, 1.0f};
    glm::vec4 trailColor{0.7f, 0.7f, 0.7f, 0.8f};
    glm::vec4 blastColor{1.0f, 0.5f, 0.15f, 1.0f};

    bool Read(engine::AssetReader& reader);
};

// Designer values of the rockets, vehicles, melee soldiers, skills and cash labels
// ("class": "HeavyTemplateSettings", resources/Battle/HeavyTemplates.json). Missing values keep these
// defaults; broken ones are reported with file and field and mended.
class HeavyTemplateSettings {
public:
    static constexpr std::string_view ClassName = "HeavyTemplateSettings";
    static constexpr std::string_view AssetName = "Battle/HeavyTemplates";

    glm::vec4 playerColor{0.2f, 0.45f, 0.95f, 1.0f};
    glm::vec4 enemyColor{0.9f, 0.25f, 0.2f, 1.0f};
    glm::vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    // How far the look's body, weapon and cab lean to the side's colour: 0 keeps the kind's own
    // colours, 1 paints them in the side's [Limit: 0 .. 1].
    float sideTint = 0.7f;
    float skinWidth = 0.05f;  // metres [Limit: 0.01 .. 0.5]

    float healthBarWidth = 2.0f;      // metres [Limit: 0.1 .. 10]
    float healthBarThickness = 0.2f;  // metres [Limit: 0.01 .. 1]
    glm::vec4 healthBackColor{0.1f, 0.1f, 0.1f, 0.8f};
    glm::vec4 playerHealthColor{0.3f, 0.9f, 0.3f, 1.0f};
    glm::vec4 enemyHealthColor{0.95f, 0.3f, 0.25f, 1.0f};

    int muzzleFlashParticles = 6;  // [Limit: 0 .. 50]
    float muzzleFlashSize = 0.4f;  // metres [Limit: 0 .. 5]
    glm::vec4 muzzleFlashColor{1.0f, 0.85f, 0.4f, 1.0f};

    std::vector<VehicleLayout> vehicles;  // one per vehicle kind; a kind without one uses the defaults
    std::vector<RocketLayout> rockets;    // one per rocket kind; likewise

    // Melee soldier: a capsule body on its pivot with a blade, striking at a point ahead of it.
    float meleeBodyRadius = 0.4f;               // metres [Limit: 0.1 .. 2]
    float meleeBodyHeight = 1.8f;               // metres [Limit: 0.5 .. 5]
    glm::vec3 meleeHitPoint{0.0f, 1.0f, 1.6f};  // centre of the strike's sphere
    float meleeAttackRadius = 1.5f;             // metres [Limit: 0.1 .. 10]
    glm::vec4 bladeColor{0.8f, 0.8f, 0.85f, 1.0f};
    std::string meleeAnimator = "Battle/MeleeSoldierAnimator";  // an AnimatorController asset
    std::string meleeAttackSound = "Sounds/meleeAttack.wav";
    std::string meleeHitSound = "Sounds/meleeHit.wav";

    // Skills.
    glm::vec4 healingZoneColor{0.3f, 1.0f, 0.4f, 0.8f};
    int lightningBolts = 5;  // bolts per cast [Limit: 1 .. 20]
    glm::vec4 lightningColor{0.6f, 0.9f, 1.0f, 1.0f};
    float fireballSize = 1.5f;  // metres [Limit: 0.1 .. 10]
    glm::vec4 fireballColor{1.0f, 0.45f, 0.1f, 1.0f};
    glm::vec4 slamColor{1.0f, 0.6f, 0.2f, 1.0f};

    // Cash label.
    int cashFontSize = 36;              // canvas units [Limit: 1 .. 300]
    glm::vec2 cashSize{160.0f, 60.0f};  // canvas units
    glm::vec4 cashColor{1.0f, 0.85f, 0.2f, 1.0f};

    const VehicleLayout& Vehicle(FighterID fighterID) const;
    const RocketLayout& Rocket(RocketBulletType rocketBulletType) const;
    void Read(engine::AssetReader& reader);

    // The shipped settings, or the defaults (after an error) when the asset is missing.
    static std::shared_ptr<const HeavyTemplateSettings> Load();
};

}  // namespace Varnholt
