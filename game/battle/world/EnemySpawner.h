#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "battle/fighters/FighterController.h"
#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "foundation/LevelConfiguration.h"

namespace Varnholt {

// Places a map's enemies on a grid of free slots inside its circle, one per frame, and keeps them
// standing until a player fighter comes within the circle; then it sends them all to attack.
class EnemySpawner : public engine::Behaviour {
public:
    static constexpr float gunSoldierRadius = 1.2f;
    static constexpr float tankVehicleRadius = 2.0f;
    static constexpr float droneVehicleRadius = 1.5f;
    static constexpr float rocketVehicleRadius = 2.0f;
    static constexpr float nuclearVehicleRadius = 5.0f;
    static constexpr float WakeUpIntervalSeconds = 0.1f;

    static float SlotRadius(FighterID fighterID);

    // Places at most as many enemies as there are slots; the rest of a larger share is logged and
    // dropped so the spawner always reaches its wake-up.
    void SpawnEnemies(int amount, FighterID fighterID, const std::vector<EnemyConfiguration>& fighterConfigs);
    // Slot positions: the row through the centre, then the columns inside the circle.
    std::vector<glm::vec3> GetFighterPositions(float fighterRadius) const;
    // One entry picked by weight; a draw past every weight falls back to the first entry.
    static const EnemyConfiguration* GetEnemyConfiguration(
        const std::vector<EnemyConfiguration>& fighterConfigs);
    // The same walk for a given draw in [0, sum of weights].
    static const EnemyConfiguration* PickByWeight(const std::vector<EnemyConfiguration>& fighterConfigs,
                                                  float draw);

    // True once the spawner was given enemies and has placed all it will place.
    bool IsPlacingDone() const { return placingDone; }
    bool IsAwake() const { return awake; }
    // Enemies this spawner will place (its share, limited to its slots).
    int PlannedAmount() const { return plannedAmount; }
    // Every enemy it placed, as handles: one that died and was reused elsewhere reads as empty.
    const std::vector<FighterHandle>& ListFighter() const { return listFighter; }

    int spawnRadius = 5;  ///< Circle radius: slot grid limit and wake-up distance. [Limit: 1 .. 50]
    engine::LayerMask enemyFighterLayer;
    engine::LayerMask playerFighterLayer;

private:
    engine::Routine CRSpawnEnemies(int amount, float fighterRadius, FighterID fighterID,
                                   std::vector<EnemyConfiguration> fighterConfigs);

    std::vector<FighterHandle> listFighter;
    int plannedAmount = 0;
    bool started = false;
    bool placingDone = false;
    bool awake = false;
};

}  // namespace Varnholt
