// The level flow's map progress: fallen fighters, clearing a map and moving on, cash drops.
#include "battle/IngameManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/BattleViews.h"
#include "battle/IngameLookups.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/MapController.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace Varnholt {

using ingame::ActiveFighters;
using ingame::Pools;

// ---------------------------------------------------------------------------------------------
// Destroyed fighters and map progress.

void IngameManager::OnFighterDestroyed(FighterController* fighter) {
    if (!fighter) return;
    StartRoutine(CROnFighterDestroyed(fighter->FighterType(), mapIndex, fighter->GetTransform().Position()));
}

bool IngameManager::IsMapClear(int index) const {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return false;
    if (index != mapIndex || index <= clearedMap || index >= static_cast<int>(listMapController.size()))
        return false;
    return listMapController[index]->AllEnemiesPlaced() && ActiveFighters(FighterType::Enemy_Fighter) == 0;
}

void IngameManager::EnterMap(int index) {
    listMapController[index]->CreateEnemies();
    CheckMapCleared();
}

void IngameManager::CheckMapCleared() {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return;
    StartRoutine(CRCheckMapCleared(mapIndex));
}

engine::Routine IngameManager::CRCheckMapCleared(int index) {
    // One frame later, like a death report, so reports of the same frame are settled first.
    co_await engine::NextFrame();
    if (!IsMapClear(index)) co_return;
    BattleViews::IngameView().UpdateDesroyedEnemy(index, 0);
    co_await CRLeaveMap(index);
}

engine::Routine IngameManager::CROnFighterDestroyed(Varnholt::FighterType fighterType, int reportedMap,
                                                    glm::vec3 position) {
    co_await engine::NextFrame();
    if (fighterType == FighterType::Enemy_Fighter) {
        const int activeEnemies = ActiveFighters(FighterType::Enemy_Fighter);
        // A report for a map the battle has left belongs to that map's item, which already shows 0.
        if (reportedMap == mapIndex) BattleViews::IngameView().UpdateDesroyedEnemy(mapIndex, activeEnemies);
        if (IsMapClear(reportedMap)) co_await CRLeaveMap(reportedMap);
        DropCash(position);
        co_return;
    }

    co_await engine::NextFrame();
    if (ActiveFighters(FighterType::Player_Fighter) > 0) co_return;
    while (cameraParent && cameraParent->IsMoving) co_await engine::NextFrame();
    // Fighters that fell together start one countdown; a fighter brought in since allows the next.
    if (countdownAnnounced || ended || ingameState != Varnholt::IngameState::Ingame_Playing) co_return;
    countdownAnnounced = true;
    PlayClip(Clip::Warning);
    BattleViews::IngameView().HandleAllPlayerFighterDestroyed();
}

engine::Routine IngameManager::CRLeaveMap(int index) {
    clearedMap = index;
    if (index + 1 >= static_cast<int>(listMapController.size())) {
        if (!confettiEffects.empty() && confettiEffects.front() && cameraParent)
            if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent())
                parent->GetTransform().SetPosition(cameraParent->GetTransform().Position());
        CompletedLevel();
        co_return;
    }

    mapIndex++;
    bridgeIndex++;
    const int bridge = bridgeIndex;
    BridgeGroundController* ground = listBridgeGround[bridgeIndex];
    const glm::vec3 groundPosition = ground->GetTransform().Position();
    const glm::vec3 forward = ground->GetTransform().Forward();
    EnterMap(mapIndex);
    if (cameraParent) cameraParent->MoveToPos(ground->MapPosition() + glm::vec3(0, 0, CameraMapOffset));
    if (navmeshTrans) navmeshTrans->SetPosition(glm::vec3(groundPosition.x, 0.0f, groundPosition.z));

    std::vector<FighterHandle> survivors;
    if (PoolManager* pools = Pools())
        for (FighterController* fighter : pools->FindActivePlayerFighters()) survivors.push_back(fighter);
    for (const FighterHandle& survivor : survivors) survivor->ActiveMovement(false);

    const glm::vec3 target = groundPosition + forward * BridgeEntryDistance;
    for (const FighterHandle& survivor : survivors) {
        // A map cleared at once moves the survivors on again; that move takes over.
        if (bridgeIndex != bridge) break;
        // A survivor that fell, or whose pooled instance a fresh deploy took, stays where it is.
        FighterController* fighter = survivor.Get();
        if (!fighter) continue;
        glm::vec3 place = target;
        if (fighter->GetTransform().Position().y > FlyingHeightAbove) place.y = FlyingPlaceHeight;
        fighter->GetTransform().SetPosition(place);
        fighter->GetTransform().SetRotation(engine::LookRotation(forward));
        fighter->ActiveMovement(true);
        co_await engine::WaitForSeconds(SurvivorIntervalSeconds);
    }
}

void IngameManager::DropCash(glm::vec3 position) {
    if (!currentLevelConfigs) return;
    if (engine::Random::Range(0.0f, 1.0f) > currentLevelConfigs->CashItemFrequency()) return;
    int amount =
        engine::Random::Range(currentLevelConfigs->MinCashAmount(), currentLevelConfigs->MaxCashAmount());
    BattleViews::IngameView().CreateCashEffect(amount, position);
}

}  // namespace Varnholt
