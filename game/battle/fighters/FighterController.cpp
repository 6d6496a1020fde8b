#include "battle/fighters/FighterController.h"

#include "battle/IngameManager.h"

namespace Varnholt {

void FighterController::ReportDeath() {
    if (reportedLife != life) {
        reportedLife = life;
        if (IngameManager* flow = IngameManager::Instance()) flow->OnFighterDestroyed(this);
    }
    Owner().SetActive(false);
}

}  // namespace Varnholt
