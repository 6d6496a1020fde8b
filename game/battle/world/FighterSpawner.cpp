#include "battle/world/FighterSpawner.h"

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Debug.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace Varnholt {

glm::vec3 FighterSpawner::MarkScale(FighterID fighterID) {
    switch (fighterID) {
        case FighterID::Tank_Vehicle:
        case FighterID::Rocket_Vehicle:
            return {4.0f, 4.0f, 1.0f};
        case FighterID::Drone_Vehicle:
            return {3.0f, 3.0f, 1.0f};
        case FighterID::Nuclear_Vehicle:
            return {5.0f, 8.0f, 1.0f};
        default:
            return {2.5f, 2.5f, 1.0f};
    }
}

float FighterSpawner::CheckRadius(FighterID fighterID) {
    switch (fighterID) {
        case FighterID::Tank_Vehicle:
        case FighterID::Rocket_Vehicle:
            return 1.5f;
        case FighterID::Nuclear_Vehicle:
            return 3.0f;
        default:
            return 1.0f;
    }
}

void FighterSpawner::UpdateMarkSprite(FighterID fighterID) {
    if (maskSprite) maskSprite->GetTransform().localScale = MarkScale(fighterID);
}

bool FighterSpawner::IsAbleToCreateFighter(FighterID fighterID) {
    float radius = CheckRadius(fighterID);
    glm::vec3 position = GetTransform().Position();
    bool free = !engine::Physics::CheckSphere(position, radius,
                                              enemyFighterLayer | playerFighterLayer | obstacleLayer) &&
                engine::Physics::CheckSphere(position, radius, groundLayer);
    if (maskSprite) maskSprite->color = free ? whiteColor : redColor;
    return free;
}

FighterController* FighterSpawner::CreateFighter(const std::string& fighterName, FighterID /*fighterID*/) {
    PoolManager* pool = PoolManager::Instance();
    FighterController* fighter =
        pool ? pool->GetFighterController(fighterName, FighterType::Player_Fighter) : nullptr;
    if (!fighter) {
        engine::Debug::LogError("No player fighter template is named '" + engine::Debug::Clip(fighterName) +
                                "'; nothing was deployed");
        return nullptr;
    }
    glm::vec3 position = GetTransform().Position();
    PlayBattleSound([](SoundManager& sound) { return sound.FighterInit(); });
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateFighterInitEffect(position);
    engine::Transform& trans = fighter->GetTransform();
    trans.SetPosition(position);
    trans.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    fighter->Owner().SetActive(true);
    fighter->OnInit();
    fighter->AttackTarget();
    return fighter;
}

}  // namespace Varnholt
