// The level flow's deploys: fighters and skills dragged onto the ground, and deploy cooldowns.
#include "battle/IngameManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/BattleViews.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/FighterSpawner.h"
#include "battle/world/MapController.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/Utilities.h"

namespace Varnholt {

// ---------------------------------------------------------------------------------------------
// Deploys.

bool IngameManager::RaycastGround(glm::vec2 mousePos, glm::vec3& groundPoint) const {
    // groundPoint is written only on success; callers must not read it after false, which means no
    // main camera or no ground within the ray's length.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(mousePos), hit, GroundRayLength, groundLayer))
        return false;
    // The height is dropped so that markers and spawns sit on the zero plane: a hit at (3, 0.4,
    // 57) becomes (3, 0, 57).
    groundPoint = glm::vec3(hit.point.x, 0.0f, hit.point.z);
    return true;
}

void IngameManager::OnSlotDrag(glm::vec2 mousePos, const std::string& /*fighterName*/, FighterID fighterID) {
    if (!fighterSpawner) return;
    glm::vec3 point;
    if (!RaycastGround(mousePos, point)) {
        // Hiding the marker also cancels the drop: OnSlotEndDrag refuses while it is inactive.
        fighterSpawner->Owner().SetActive(false);
        return;
    }
    fighterSpawner->Owner().SetActive(true);
    fighterSpawner->GetTransform().SetPosition(point);
    fighterSpawner->UpdateMarkSprite(fighterID);
    // The answer is not used during the drag; OnSlotEndDrag asks again at the release point before
    // it creates anything.
    fighterSpawner->IsAbleToCreateFighter(fighterID);
}

bool IngameManager::OnSlotEndDrag(glm::vec2 mousePos, const std::string& fighterName, FighterID fighterID) {
    if (!fighterSpawner || !fighterSpawner->Owner().ActiveSelf()) return false;
    bool deployed = false;
    glm::vec3 point;
    // The count never goes below zero, whatever the caller does.
    const bool canDeploy = ingameState == Varnholt::IngameState::Ingame_Playing && currentDeployedFighter > 0;
    // Tested left to right, so no ray is cast when a deploy is impossible. A release over the
    // interface, such as back on the slot, deploys nothing.
    if (canDeploy && RaycastGround(mousePos, point) && !Utilities::IsPointerOverUIObject()) {
        // The marker is moved first because the release point can differ from the last drag
        // position, and the spawner is asked only afterwards.
        fighterSpawner->GetTransform().SetPosition(point);
        if (fighterSpawner->IsAbleToCreateFighter(fighterID) &&
            fighterSpawner->CreateFighter(fighterName, fighterID)) {
            // Paid only once CreateFighter has succeeded; a refused spot costs nothing. With 5 of
            // 12 left, a success shows 4 of 12.
            currentDeployedFighter--;
            BattleViews::IngameView().UpdateDeployedFighter(currentDeployedFighter, totalDeployFighter);
            // A new fighter re-arms the countdown that starts when all are lost.
            countdownAnnounced = false;
            deployed = true;
        }
    }
    // Reached by refused drops too, so the marker never outlives its drag.
    fighterSpawner->Owner().SetActive(false);
    return deployed;
}

void IngameManager::OnSkillDrag(glm::vec2 mousePos, SkillType skillType) {
    if (!skillSpawner) return;
    glm::vec3 point;
    if (!RaycastGround(mousePos, point)) {
        if (skillSpawner->Owner().ActiveSelf()) skillSpawner->Owner().SetActive(false);
        return;
    }
    // The skill is set only when the marker appears, not on every drag step. Leaving the ground
    // hides it, so coming back sets the skill again.
    if (!skillSpawner->Owner().ActiveSelf()) {
        skillSpawner->Owner().SetActive(true);
        skillSpawner->UpdateSkill(skillType);
    }
    skillSpawner->GetTransform().SetPosition(point);
}

bool IngameManager::OnSkillEndDrag(glm::vec2 mousePos, SkillType skillType) {
    if (!skillSpawner || !skillSpawner->Owner().ActiveSelf()) return false;
    bool dropped = false;
    glm::vec3 point;
    // The level band is dereferenced below, so a flow without one drops no skill.
    const bool playing = ingameState == Varnholt::IngameState::Ingame_Playing && currentLevelConfigs;
    if (playing && RaycastGround(mousePos, point) && !Utilities::IsPointerOverUIObject()) {
        skillSpawner->GetTransform().SetPosition(point);
        const LevelConfiguration& band = *currentLevelConfigs;
        // Strength is rolled anew for each drop from the band's range. Skills do not use up
        // fighter deploys, and a type without a case leaves `dropped` false.
        switch (skillType) {
            case SkillType::Lightning_Skill:
                skillSpawner->SpawnLightningSkill(
                    engine::Random::Range(band.MinLightningSkillDamage(), band.MaxLightningSkillDamage()));
                dropped = true;
                break;
            case SkillType::Slamming_Skill:
                skillSpawner->SpawnSlammingSkill(
                    engine::Random::Range(band.MinSlammingSkillDamage(), band.MaxSlammingSkillDamage()));
                dropped = true;
                break;
            case SkillType::Healing_Skill:
                skillSpawner->SpawnHealingSkill(engine::Random::Range(band.MiniHealingSkillAmountPerSecond(),
                                                                      band.MaxHealingSkillAmountPerSecond()),
                                                band.HealingSkillActiveTime());
                dropped = true;
                break;
        }
    }
    skillSpawner->Owner().SetActive(false);
    return dropped;
}

float IngameManager::GetCooldownTime(const std::string& fighterName) const {
    // Names must match exactly, and the first of any duplicate entries wins.
    for (const CooldownConfiguration& entry : listCooldownConfiguration)
        if (entry.FighterName() == fighterName) return entry.CooldownTime();
    if (listCooldownConfiguration.empty()) {
        engine::Debug::LogError("IngameManager: no deploy cooldowns; '" + engine::Debug::Clip(fighterName) +
                                "' gets none");
        return 0.0f;
    }
    // With entries of 3 and 5 seconds, an unlisted name gets 3.
    return listCooldownConfiguration.front().CooldownTime();
}

float IngameManager::GetZPositon() const {
    // Without a current map the limit lies far behind any real position, so no fighter counts as
    // being before it; one at z = -20 is still past -1e30.
    if (mapIndex < 0 || mapIndex >= static_cast<int>(listMapController.size())) return -1e30f;
    return listMapController[mapIndex]->GetTransform().Position().z;
}

}  // namespace Varnholt
