/*
 * Turns a dragged skill into a running one. The three spawn methods take the same path: hide the
 * marker, ask the pool for a controller, place and activate it, then pass the values to its
 * OnInit. From there the controller runs and frees itself; the spawner keeps no reference to it.
 */
#include "battle/skills/SkillSpawner.h"

#include "battle/BattleSound.h"
#include "battle/PoolManager.h"
#include "battle/skills/HealingSkillController.h"
#include "battle/skills/LightningSkillController.h"
#include "battle/skills/SlammingSkillController.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Varnholt {

SkillSpawner::MarkerLook SkillSpawner::LookOf(SkillType type) {
    switch (type) {
        case SkillType::Healing_Skill:
            return {{0.0f, 1.0f, 0.0f, 1.0f}, {6.5f, 6.5f, 1.0f}};
        case SkillType::Slamming_Skill:
            return {{1.0f, 0.0f, 0.0f, 1.0f}, {6.5f, 6.5f, 1.0f}};
        default:
            return {{0.0f, 1.0f, 1.0f, 1.0f}, {6.0f, 6.0f, 1.0f}};
    }
}

void SkillSpawner::UpdateSkill(SkillType type) {
    // Without a marker the drag has no visible look, but the spawn methods still work.
    if (!spawnerRenderer) return;
    MarkerLook look = LookOf(type);
    spawnerRenderer->Owner().SetActive(true);
    spawnerRenderer->color = look.color;
    spawnerRenderer->GetTransform().localScale = look.scale;
}

void SkillSpawner::HideMarker() {
    if (spawnerRenderer) spawnerRenderer->Owner().SetActive(false);
}

void SkillSpawner::Place(engine::Behaviour& skill) const {
    skill.GetTransform().SetPosition(Position());
    skill.Owner().SetActive(true);
}

void SkillSpawner::SpawnHealingSkill(float amountPerSec, float activeTime) {
    // The sound comes before the pool is asked, so it is requested even if no skill starts. The
    // other two skills play theirs from their controllers, on impact.
    PlayBattleSound([](SoundManager& sound) { return sound.HealingSkill(); });
    HideMarker();
    PoolManager* pool = PoolManager::Instance();
    HealingSkillController* skill = pool ? pool->GetHealingSkillController() : nullptr;
    if (!skill) return;
    Place(*skill);
    skill->OnInit(amountPerSec, activeTime);
}

void SkillSpawner::SpawnSlammingSkill(float damage) {
    HideMarker();
    PoolManager* pool = PoolManager::Instance();
    SlammingSkillController* skill = pool ? pool->GetSlammingSkillController() : nullptr;
    if (!skill) return;
    // Placing must come before OnInit, which reads the object's position as the point to hit.
    Place(*skill);
    skill->OnInit(damage);
}

void SkillSpawner::SpawnLightningSkill(float damage) {
    HideMarker();
    PoolManager* pool = PoolManager::Instance();
    LightningSkillController* skill = pool ? pool->GetLightningSkillController() : nullptr;
    if (!skill) return;
    // The launcher scatters its bolts around the position set here.
    Place(*skill);
    skill->OnInit(damage);
}

}  // namespace Varnholt
