#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "foundation/Enums.h"
#include "foundation/LevelConfiguration.h"

namespace Varnholt {

class EnemySpawner;

// One battle arena of an environment: the anchor for the next bridge ground and the enemy spawners
// the designers placed in it. Entering the map shares its enemy total among the spawners.
class MapController : public engine::Behaviour {
public:
    const std::string& MapID() const { return mapID; }
    Varnholt::EnvironmentType EnvironmentType() const { return environmentType; }
    // World position of the bridge anchor; the map's own position without one.
    glm::vec3 BridgePosition() const {
        return bridgePosition ? bridgePosition->Position() : GetTransform().Position();
    }

    // Stores the band's enemy kinds and the map's total.
    void OnInit(const std::vector<FighterConfiguration>& enemyConfigs, int totalEnemy);
    // Shares the total among the spawners and starts them. Shares that fit no slot and a map with no
    // spawner are logged; the map then counts as placed with what it could place.
    void CreateEnemies();
    // True once CreateEnemies ran and every spawner has placed all it was given.
    bool AllEnemiesPlaced() const;
    bool EnemiesCreated() const { return enemiesCreated; }
    // The share each spawner was given by the last CreateEnemies, in spawner order (0 for none).
    const std::vector<int>& SpawnerShares() const { return spawnerShares; }
    const std::vector<EnemySpawner*>& ListSpawner() const { return listSpawner; }
    // Every active spawner under the map, in hierarchy order.
    std::vector<EnemySpawner*> FindSpawners() const;

    int TotalEnemyAmount = 0;
    std::vector<FighterConfiguration> listEnemyConfig;

    // Set by the template builder.
    std::string mapID = "Forest_Map_0";
    engine::Transform* bridgePosition = nullptr;
    Varnholt::EnvironmentType environmentType = Varnholt::EnvironmentType::Forest;

private:
    std::vector<EnemySpawner*> listSpawner;
    std::vector<int> spawnerShares;
    bool enemiesCreated = false;
};

}  // namespace Varnholt
