/*
 * Splits a map's enemy total over its spawners and tells when they have finished placing. OnInit
 * must come before CreateEnemies, which reads the kinds and the total it stored. The spawner list
 * and the share list run in parallel by index, and AllEnemiesPlaced relies on that.
 */
#include "battle/world/MapController.h"

#include <algorithm>
#include <string>

#include "battle/world/EnemySpawner.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/Utilities.h"

namespace Varnholt {

void MapController::OnInit(const std::vector<FighterConfiguration>& enemyConfigs, int totalEnemy) {
    listEnemyConfig = enemyConfigs;
    TotalEnemyAmount = totalEnemy;
}

std::vector<EnemySpawner*> MapController::FindSpawners() const {
    std::vector<EnemySpawner*> result;
    Owner().GetComponentsInChildren<EnemySpawner>(result);
    std::erase_if(result, [](EnemySpawner* spawner) { return !spawner->Enabled(); });
    return result;
}

void MapController::CreateEnemies() {
    if (enemiesCreated) {
        engine::Debug::LogWarning("MapController '" + mapID + "': enemies were already created; ignored");
        return;
    }
    if (listSpawner.empty()) listSpawner = FindSpawners();
    // Every share starts at zero, so a spawner that gets nothing is not waited for later.
    spawnerShares.assign(listSpawner.size(), 0);
    if (listSpawner.empty()) {
        engine::Debug::LogError("MapController '" + mapID + "': no enemy spawner; the map has no enemies");
    } else if (listEnemyConfig.empty()) {
        engine::Debug::LogError("MapController '" + mapID + "': no enemy kind to spawn");
    } else if (TotalEnemyAmount > 0) {
        int left = TotalEnemyAmount;
        // At least 1 each, so 2 enemies over 5 spawners give 1, 1, 0, 0, 0. With 11 over 4, 2.75
        // rounds to 3 and the shares are 3, 3, 3, 2.
        int share = std::max(1, Utilities::RoundToInt32(static_cast<double>(TotalEnemyAmount) /
                                                        static_cast<double>(listSpawner.size())));
        for (std::size_t i = 0; i < listSpawner.size(); i++) {
            const FighterConfiguration& kind =
                listEnemyConfig[engine::Random::Range(0, static_cast<int>(listEnemyConfig.size()))];
            spawnerShares[i] = share;
            listSpawner[i]->SpawnEnemies(share, kind.FighterID(), kind.ListEnemyConfiguration());
            if (share == left) break;
            left -= share;
            share = std::min(share, left);
        }
    }
    // Set even after an error above: all shares are then 0 and AllEnemiesPlaced returns true
    // instead of waiting forever.
    enemiesCreated = true;
}

bool MapController::AllEnemiesPlaced() const {
    if (!enemiesCreated) return false;
    for (std::size_t i = 0; i < listSpawner.size(); i++)
        if (spawnerShares[i] > 0 && !listSpawner[i]->IsPlacingDone()) return false;
    return true;
}

}  // namespace Varnholt
