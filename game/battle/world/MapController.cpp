#include "battle/world/MapController.h"

#include "battle/world/EnemySpawner.h"
#include "engine/GameObject.h"

namespace Varnholt {

void MapController::OnInit(const std::vector<FighterConfiguration>& enemyConfigs, int totalEnemy) {
    listEnemyConfig = enemyConfigs;
    TotalEnemyAmount = totalEnemy;
}

void MapController::CreateEnemies() {
    enemiesCreated = true;
}

bool MapController::AllEnemiesPlaced() const {
    return enemiesCreated;
}

std::vector<EnemySpawner*> MapController::FindSpawners() const {
    std::vector<EnemySpawner*> result;
    Owner().GetComponentsInChildren<EnemySpawner>(result);
    return result;
}

}  // namespace Varnholt
