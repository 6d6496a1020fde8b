#pragma once

#include <string>

#include "foundation/Enums.h"

namespace engine {
class GameObject;
}

namespace Varnholt {

struct PoolTemplates;
class GunSoldierTemplateSettings;

// Templates of the bullet and the gun soldiers, built by code from engine primitives with the
// designers' values of resources/Battle/GunSoldierTemplates.json. Every soldier configuration asset
// of the seven gun kinds, of either side, gets a template of its own name.
class FighterTemplates {
public:
    static constexpr const char* BulletTemplateName = "Bullet";

    // "Fighter/Player_Handgun_Soldier_0" for "Player_Handgun_Soldier_0".
    static std::string TemplateName(const std::string& fighterName) { return "Fighter/" + fighterName; }

    // Registers the bullet and every gun soldier with engine::Templates and lists them in `pools`
    // (the bullet template and the soldier pool). Call once per scene build; registering again
    // replaces the builders.
    static void RegisterGunSoldiers(PoolTemplates& pools);

    // Whether the kind is one of the seven gun soldiers.
    static bool IsGunSoldier(FighterID fighterID);

    // The builders, for tests that need one fighter without a whole battle.
    static void BuildGunSoldier(engine::GameObject& root, FighterID fighterID, const std::string& fighterName,
                                FighterType fighterType, const GunSoldierTemplateSettings& settings);
    static void BuildBullet(engine::GameObject& root, const GunSoldierTemplateSettings& settings);
};

}  // namespace Varnholt
