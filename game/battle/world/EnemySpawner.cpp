/*
 * Fills a circle with enemies and wakes them when a player fighter enters it. SpawnEnemies limits
 * the share to the grid that GetFighterPositions builds and starts CRSpawnEnemies, which does the
 * rest over many frames. That routine draws a random slot and a weighted configuration for each
 * enemy, then polls for players once placing is over. It records its progress in placingDone and
 * awake, and keeps the enemies as handles in listFighter.
 */
#include "battle/world/EnemySpawner.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/Utilities.h"

namespace Varnholt {

// The radius serves twice: slots lie two radii apart, and a sphere of this radius must be free of
// fighters before a slot is filled. Kinds without a case use the soldier's.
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

void EnemySpawner::SpawnEnemies(int amount, FighterID fighterID,
                                const std::vector<EnemyConfiguration>& fighterConfigs) {
    if (started) {
        engine::Debug::LogWarning("EnemySpawner: already started once in this level; ignored");
        return;
    }
    started = true;
    float radius = SlotRadius(fighterID);
    int slots = static_cast<int>(GetFighterPositions(radius).size());
    // Past its slots a spawner has nowhere to put the rest and would never wake its enemies.
    if (amount > slots) {
        engine::Debug::LogWarning("EnemySpawner '" + Owner().Name() + "': a share of " +
                                  std::to_string(amount) + " enemies of kind " +
                                  std::to_string(static_cast<int>(fighterID)) + " needs more than its " +
                                  std::to_string(slots) + " slots; placing " + std::to_string(slots));
        amount = slots;
    }
    // A negative share becomes 0. The routine still runs then: it places nothing, marks placing as
    // done and waits for a player.
    plannedAmount = amount < 0 ? 0 : amount;
    StartRoutine(CRSpawnEnemies(plannedAmount, radius, fighterID, fighterConfigs));
}

std::vector<glm::vec3> EnemySpawner::GetFighterPositions(float fighterRadius) const {
    std::vector<glm::vec3> slots;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // radii, before the division below.
    if (!(fighterRadius > 0)) return slots;
    const float range = static_cast<float>(spawnRadius);
    // With spawnRadius 5 and a fighter radius of 1.2, k is 4, m is 2 and n is 1, so the step is
    // 2.4. The row has 3 slots and each gets 2 more in its column, all within 5 of the centre: 9
    // slots. With a fighter radius of 5, k is 1 and n is at most 0, which leaves just the centre.
    int k = Utilities::RoundToInt32(range / fighterRadius);
    int m = Utilities::RoundToInt32(k / 2.0);
    int n = m - 1;
    const glm::vec3 center = GetTransform().Position();
    const glm::vec3 right = GetTransform().Right();
    const glm::vec3 forward = GetTransform().Forward();
    const float step = 2 * fighterRadius;

    // Row slots need no distance check: n steps reach at most the range less half a fighter
    // radius.
    slots.push_back(center);
    for (int i = 1; i <= n; i++) {
        slots.push_back(center + right * (step * i));
        slots.push_back(center - right * (step * i));
    }
    // The count is taken before the columns are added, or the loop would grow columns from column
    // slots too. Each row slot is copied below because push_back may move the vector's storage.
    const std::size_t rowCount = slots.size();
    for (std::size_t row = 0; row < rowCount; row++) {
        const glm::vec3 p = slots[row];
        for (int i = 1; i <= n; i++)
            for (float sign : {1.0f, -1.0f}) {
                glm::vec3 slot = p + forward * (sign * step * i);
                if (glm::distance(slot, center) <= range) slots.push_back(slot);
            }
    }
    return slots;
}

const EnemyConfiguration* EnemySpawner::GetEnemyConfiguration(
    const std::vector<EnemyConfiguration>& fighterConfigs) {
    if (fighterConfigs.empty()) return nullptr;
    float sum = 0;
    for (const EnemyConfiguration& entry : fighterConfigs) sum += entry.Frequency();
    return PickByWeight(fighterConfigs, engine::Random::Range(0.0f, sum));
}

const EnemyConfiguration* EnemySpawner::PickByWeight(const std::vector<EnemyConfiguration>& fighterConfigs,
                                                     float draw) {
    if (fighterConfigs.empty()) return nullptr;
    float x = draw;
    // With weights 1 and 3, a draw of 2.5 fails the first entry, drops to 1.5 and picks the
    // second. A draw of exactly 4 passes both and falls back to the first.
    for (const EnemyConfiguration& entry : fighterConfigs) {
        if (x < entry.Frequency()) return &entry;
        x -= entry.Frequency();
    }
    return &fighterConfigs.front();
}

// The configurations are taken by value because the routine outlives the call that started it, and
// entry points into this copy.
engine::Routine EnemySpawner::CRSpawnEnemies(int amount, float fighterRadius, FighterID fighterID,
                                             std::vector<EnemyConfiguration> fighterConfigs) {
    std::vector<glm::vec3> slots = GetFighterPositions(fighterRadius);
    const engine::LayerMask fighters = enemyFighterLayer | playerFighterLayer;
    int left = amount;
    while (left > 0 && !slots.empty()) {
        int index = engine::Random::Range(0, static_cast<int>(slots.size()));
        // An occupied slot is waited on, not skipped.
        while (engine::Physics::CheckSphere(slots[index], fighterRadius, fighters))
            co_await engine::NextFrame();

        const EnemyConfiguration* entry = GetEnemyConfiguration(fighterConfigs);
        PoolManager* pools = PoolManager::Instance();
        FighterController* fighter = entry && pools
                                         ? pools->GetFighterController(Utilities::Trimmed(entry->EnemyName()),
                                                                       FighterType::Enemy_Fighter)
                                         : nullptr;
        // Counted before the template check, so a missing template uses up one of the share
        // instead of being retried without end. Its slot stays free for a later enemy.
        left--;
        if (!fighter) {
            engine::Debug::LogError("EnemySpawner '" + Owner().Name() + "': no enemy template named '" +
                                    (entry ? engine::Debug::Clip(entry->EnemyName()) : std::string()) +
                                    "' for kind " + std::to_string(static_cast<int>(fighterID)) +
                                    "; skipped");
            continue;
        }
        fighter->GetTransform().SetPosition(slots[index]);
        fighter->GetTransform().SetRotation(GetTransform().Rotation());
        fighter->Owner().SetActive(true);
        fighter->OnInit();
        listFighter.push_back(fighter);
        slots.erase(slots.begin() + index);
        co_await engine::NextFrame();
    }
    // Set before the flow is asked, so that a look at this spawner during the check finds placing
    // finished.
    placingDone = true;
    // The last enemies may all have fallen while the rest were still being placed, or none could be.
    if (IngameManager* flow = IngameManager::Instance()) flow->CheckMapCleared();

    const glm::vec3 center = GetTransform().Position();
    // Polling starts only after placing, so a player who came early wakes the enemies once the
    // last one stands.
    while (!engine::Physics::CheckSphere(center, static_cast<float>(spawnRadius), playerFighterLayer))
        co_await engine::WaitForSeconds(WakeUpIntervalSeconds);
    awake = true;
    // Enemies that died and went back to their pool may serve another spawner by now.
    for (const FighterHandle& fighter : listFighter)
        if (FighterController* alive = fighter.Get()) alive->AttackTarget();
}

}  // namespace Varnholt
