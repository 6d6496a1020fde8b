#include "battle/IngameManager.h"

#include "battle/world/MapController.h"

namespace Varnholt {

IngameManager* IngameManager::Instance() {
    return instanceObject.Get() ? instance : nullptr;
}

void IngameManager::Awake() {
    if (Instance() && instance != this) engine::Destroy(&instance->Owner());
    instance = this;
    instanceObject = &Owner();
}

void IngameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        instanceObject = {};
    }
}

void IngameManager::ResetForTests() {
    instance = nullptr;
    instanceObject = {};
    IngameStateChanged.Reset();
}

void IngameManager::Start() {}

void IngameManager::SetIngameState(Varnholt::IngameState value) {
    if (value == ingameState) return;
    ingameState = value;
    IngameStateChanged.Raise(value);
}

void IngameManager::StartGame() {}
void IngameManager::HandleCountdownFinished() {}
void IngameManager::Revive() {}
void IngameManager::SetContinueGame() {}
void IngameManager::GameOver() {}
void IngameManager::CompletedLevel() {}
void IngameManager::OnSlotDrag(glm::vec2, const std::string&, FighterID) {}
bool IngameManager::OnSlotEndDrag(glm::vec2, const std::string&, FighterID) {
    return false;
}
void IngameManager::OnSkillDrag(glm::vec2, SkillType) {}
bool IngameManager::OnSkillEndDrag(glm::vec2, SkillType) {
    return false;
}
void IngameManager::OnFighterDestroyed(FighterController*) {}

float IngameManager::GetCooldownTime(const std::string& fighterName) const {
    for (const CooldownConfiguration& entry : listCooldownConfiguration)
        if (entry.FighterName() == fighterName) return entry.CooldownTime();
    return listCooldownConfiguration.empty() ? 0.0f : listCooldownConfiguration.front().CooldownTime();
}

float IngameManager::GetZPositon() const {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(listMapController.size())) return -1e30f;
    return listMapController[mapIndex]->GetTransform().Position().z;
}

}  // namespace Varnholt
