/*
 * Takes a destroyed fighter out of the pool's lists and tells the level flow of a death once per
 * life.
 */
#include "battle/fighters/FighterController.h"

#include "battle/IngameManager.h"
#include "battle/PoolManager.h"

namespace Varnholt {

void FighterController::OnDestroy() {
    if (PoolManager* pool = PoolManager::Instance()) pool->Forget(*this);
}

void FighterController::ReportDeath() {
    if (reportedLife != life) {
        reportedLife = life;
        if (IngameManager* flow = IngameManager::Instance()) flow->OnFighterDestroyed(this);
    }
    // Outside the test, so a repeated call still frees the fighter.
    Owner().SetActive(false);
}

}  // namespace Varnholt
