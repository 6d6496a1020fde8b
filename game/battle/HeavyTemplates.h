#pragma once

#include <string>

#include "foundation/Enums.h"

namespace engine {
class GameObject;
}

namespace Varnholt {

struct PoolTemplates;
class HeavyTemplateSettings;

// Templates of the rockets, the four vehicles and the melee soldier of both sides, the three skills,
// the skill marker and the cash label, built by code from engine primitives with the designers'
// values of resources/Battle/HeavyTemplates.json. Every vehicle and melee soldier configuration
// asset, of either side, gets a template of its own name.
class HeavyTemplates {
public:
    static constexpr const char* HealingTemplateName = "Skill/Healing";
    static constexpr const char* SlammingTemplateName = "Skill/Slamming";
    static constexpr const char* LightningTemplateName = "Skill/Lightning";
    static constexpr const char* SkillSpawnerTemplateName = "SkillSpawner";
    static constexpr const char* CashEffectTemplateName = "CashEffect";

    // "Rocket/Soldier_Bullet" and so on.
    static std::string RocketTemplateName(RocketBulletType rocketBulletType);
    // The vehicles and the melee soldier.
    static bool IsHeavyFighter(FighterID fighterID);

    // Registers every template here with engine::Templates and lists the pooled ones in `pools`
    // (rockets, vehicles, melee soldiers, skills, cash label). The skill spawner is one scene object:
    // the battle scene instantiates SkillSpawnerTemplateName itself. Registering again replaces the
    // builders.
    static void Register(PoolTemplates& pools);

    // The builders, for tests that need one piece without a battle.
    static void BuildRocket(engine::GameObject& root, RocketBulletType rocketBulletType,
                            const HeavyTemplateSettings& settings);
    static void BuildVehicle(engine::GameObject& root, FighterID fighterID, const std::string& fighterName,
                             FighterType fighterType, const HeavyTemplateSettings& settings);
    static void BuildMeleeSoldier(engine::GameObject& root, const std::string& fighterName,
                                  FighterType fighterType, const HeavyTemplateSettings& settings);
    static void BuildHealingSkill(engine::GameObject& root, const HeavyTemplateSettings& settings);
    static void BuildLightningSkill(engine::GameObject& root, const HeavyTemplateSettings& settings);
    static void BuildSlammingSkill(engine::GameObject& root, const HeavyTemplateSettings& settings);
    static void BuildSkillSpawner(engine::GameObject& root);
    static void BuildCashEffect(engine::GameObject& root, const HeavyTemplateSettings& settings);
};

}  // namespace Varnholt
