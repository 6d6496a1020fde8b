/*
 * Deploys player fighters at the spawner's own position. UpdateMarkSprite fits the mark to a kind,
 * IsAbleToCreateFighter tests the spot and colours the mark to match, and CreateFighter takes a
 * fighter from the pool and sends it to attack. CreateFighter does not test the spot itself, so a
 * caller that needs it clear has to ask first.
 */
#include "battle/world/FighterSpawner.h"

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Debug.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "foundation/FighterKinds.h"

namespace Varnholt {

glm::vec3 FighterSpawner::MarkScale(FighterID fighterID) {
    const FighterKind* kind = FighterKinds::Of(fighterID);
    // A kind without a record borrows the first table row, here and in CheckRadius, so mark and
    // clearance still belong together.
    const glm::vec2 mark = kind ? kind->deployMark : FighterKindTable[0].deployMark;
    return {mark.x, mark.y, 1.0f};
}

float FighterSpawner::CheckRadius(FighterID fighterID) {
    const FighterKind* kind = FighterKinds::Of(fighterID);
    return kind ? kind->deployClearance : FighterKindTable[0].deployClearance;
}

void FighterSpawner::UpdateMarkSprite(FighterID fighterID) {
    if (maskSprite) maskSprite->GetTransform().localScale = MarkScale(fighterID);
}

bool FighterSpawner::IsAbleToCreateFighter(FighterID fighterID) {
    float radius = CheckRadius(fighterID);
    glm::vec3 position = GetTransform().Position();
    // Both conditions use the same radius: no fighter or obstacle within it, and some ground
    // within it.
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
    // Leaving here keeps the sound and the effect from playing for a fighter that never appears.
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
    // The identity rotation, w first, clears whatever facing a pooled fighter kept from earlier
    // use.
    trans.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    fighter->Owner().SetActive(true);
    fighter->OnInit();
    fighter->AttackTarget();
    return fighter;
}

}  // namespace Varnholt
