// The level flow's set-up on the first frame: the band, the chain of maps and bridges, its checks.
#include "battle/IngameManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/IngameLookups.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/EnemySpawner.h"
#include "battle/world/MapController.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/NavMesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/Utilities.h"

namespace Varnholt {

using ingame::Pools;
using Utilities::Trimmed;

// ---------------------------------------------------------------------------------------------
// Level set-up, on the first frame.

void IngameManager::Start() {
    engine::Application::targetFrameRate = 60;
    if (ServicesManager* services = ServicesManager::Instance())
        if (CoinManager* coins = services->CoinManager()) coins->SetCollectedCoins(0);
    StartRoutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0));
    isRevived = false;
    if (!confettiEffects.empty() && confettiEffects.front())
        if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent()) parent->SetActive(false);

    currentLevel = testLevel != 0 ? testLevel : PlayerDataHandler::GetCurrentLevel();
    SetUpLevel();
    if (listMapController.empty()) {
        // Nothing to play: end the level rather than leave the player on a field with no way out.
        engine::Debug::LogError("IngameManager: level " + std::to_string(currentLevel) +
                                " could not be built; ending it as lost");
        GameOver();
        return;
    }
    if (PlayerDataHandler::IsWatchedTutorial()) StartRoutine(CRStartGameWithDelay(StartDelaySeconds));
}

void IngameManager::SetUpLevel() {
    currentLevelConfigs = LevelConfiguration::Select(listLevelConfiguration, currentLevel);
    if (!currentLevelConfigs) {
        engine::Debug::LogError("IngameManager: no level band at all");
        return;
    }
    const LevelConfiguration& band = *currentLevelConfigs;
    backgroundMusic = band.BackgroundMusicClip();
    enemyFighterSpeed = engine::Random::Range(band.MinEnemyFighterSpeed(), band.MaxEnemyFighterSpeed());
    playerFighterSpeed = engine::Random::Range(band.MinPlayerFighterSpeed(), band.MaxPlayerFighterSpeed());
    int deploys = engine::Random::Range(band.MinDeployFighter(), band.MaxDeployFighter());
    currentDeployedFighter = totalDeployFighter = deploys;
    BuildChain();
    ValidateBand();
}

void IngameManager::BuildChain() {
    PoolManager* pools = Pools();
    if (!pools) {
        engine::Debug::LogError("IngameManager: no PoolManager in the scene");
        return;
    }
    const LevelConfiguration& band = *currentLevelConfigs;
    BridgeGroundController* first = pools->GetBridgeGroundController();
    if (!first) return;
    first->GetTransform().SetPosition(glm::vec3(0.0f));
    first->Owner().SetActive(true);
    listBridgeGround.push_back(first);
    if (navmeshTrans) navmeshTrans->SetPosition(first->GetTransform().Position());

    int maps = engine::Random::Range(band.MinMapAmount(), band.MaxMapAmount());
    for (int i = 0; i < maps; i++) {
        MapController* map = pools->GetMapController(band.EnvironmentType());
        if (!map) break;
        map->GetTransform().SetPosition(listBridgeGround.back()->MapPosition());
        map->Owner().SetActive(true);
        map->OnInit(band.ListFighterConfiguration(),
                    engine::Random::Range(band.MinEnemyPerMap(), band.MaxEnemyPerMap()));
        listMapController.push_back(map);

        BridgeGroundController* bridge = pools->GetBridgeGroundController();
        if (!bridge) break;
        bridge->GetTransform().SetPosition(map->BridgePosition());
        bridge->Owner().SetActive(true);
        listBridgeGround.push_back(bridge);
    }
    // A map needs the bridge ground after it (survivors gather there before the next one).
    if (listBridgeGround.size() < listMapController.size() + 1 && !listMapController.empty()) {
        engine::Debug::LogError(
            "IngameManager: the chain ends without a bridge ground; its last map is dropped");
        listMapController.back()->Owner().SetActive(false);
        listMapController.pop_back();
    }

    // One mesh over the whole chain, so paths run from a bridge ground into its maps.
    std::vector<engine::GameObject*> roots;
    for (BridgeGroundController* bridge : listBridgeGround) roots.push_back(&bridge->Owner());
    for (MapController* map : listMapController) roots.push_back(&map->Owner());
    // Fighters stop to fire one after another: their cuts go in together a few times a second.
    engine::NavMesh::SetCutInterval(CutIntervalSeconds);
    // Baked on a worker while the camera moves in, in use after a fixed count of frames whatever the
    // worker's speed, so a run repeats exactly. Fighters that ask sooner find no path yet and wait.
    if (!engine::NavMesh::BakeWorldInBackground(roots, BakeFrames, {}, engine::NavMeshBakeUse::AfterFrames))
        engine::Debug::LogError("IngameManager: the navigation mesh did not bake");
}

// Names and shares that cannot work are reported before play; the flow skips them when it meets them.
void IngameManager::ValidateBand() const {
    PoolManager* pools = Pools();
    if (!pools || !currentLevelConfigs) return;
    const LevelConfiguration& band = *currentLevelConfigs;
    const std::string where =
        "level band " + std::to_string(band.MinLevel()) + "-" + std::to_string(band.MaxLevel());
    for (const std::string& name : band.ListInitFighterName())
        if (!pools->HasFighterTemplate(Trimmed(name), FighterType::Player_Fighter))
            engine::Debug::LogError("IngameManager: " + where + " names initial fighter '" +
                                    engine::Debug::Clip(name) +
                                    "', which has no player template; it will be skipped");
    for (const FighterConfiguration& kind : band.ListFighterConfiguration())
        for (const EnemyConfiguration& enemy : kind.ListEnemyConfiguration())
            if (!pools->HasFighterTemplate(Trimmed(enemy.EnemyName()), FighterType::Enemy_Fighter))
                engine::Debug::LogError("IngameManager: " + where + " names enemy '" +
                                        engine::Debug::Clip(enemy.EnemyName()) +
                                        "', which has no enemy template; it will be skipped");
    for (MapController* map : listMapController) {
        std::vector<EnemySpawner*> spawners = map->FindSpawners();
        if (spawners.empty()) {
            engine::Debug::LogError("IngameManager: map '" + map->MapID() +
                                    "' has no enemy spawner; it will count as cleared");
            continue;
        }
        int share = std::max(1, Utilities::RoundToInt32(static_cast<double>(map->TotalEnemyAmount) /
                                                        static_cast<double>(spawners.size())));
        for (EnemySpawner* spawner : spawners)
            for (const FighterConfiguration& kind : band.ListFighterConfiguration()) {
                int slots = static_cast<int>(
                    spawner->GetFighterPositions(EnemySpawner::SlotRadius(kind.FighterID())).size());
                if (share > slots)
                    engine::Debug::LogWarning(
                        "IngameManager: map '" + map->MapID() + "' spawner '" + spawner->Owner().Name() +
                        "' has " + std::to_string(slots) + " slots for kind " +
                        std::to_string(static_cast<int>(kind.FighterID())) + " but may be given " +
                        std::to_string(share) + "; the rest will not be placed");
            }
    }
}

}  // namespace Varnholt
