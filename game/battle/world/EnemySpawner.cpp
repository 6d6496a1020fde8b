#include "battle/world/EnemySpawner.h"

namespace Varnholt {

float EnemySpawner::SlotRadius(FighterID fighterID) {
    switch (fighterID) {
        case FighterID::Tank_Vehicle:
            return tankVehicleRadius;
        case FighterID::Rocket_Vehicle:
            return rocketVehicleRadius;
        case FighterID::Drone_Vehicle:
            return droneVehicleRadius;
        case FighterID::Nuclear_Vehicle:
            return nuclearVehicleRadius;
        default:
            return gunSoldierRadius;
    }
}

void EnemySpawner::SpawnEnemies(int, FighterID, const std::vector<EnemyConfiguration>&) {}
std::vector<glm::vec3> EnemySpawner::GetFighterPositions(float) const {
    return {};
}
const EnemyConfiguration* EnemySpawner::GetEnemyConfiguration(
    const std::vector<EnemyConfiguration>& configs) {
    return configs.empty() ? nullptr : &configs.front();
}

}  // namespace Varnholt
