#include "interface/panels/FighterPanelControllers.h"

namespace Varnholt {

void MeleeAttackSoldierPanelController::OnClickUnlock() {
    PlayUnlockSound();
    UnlockWithDriver();
    UpdateSelectedFighter(currentFighterName);
    StartRoutine(CRHandleUpgradeButton());
}

void MeleeAttackSoldierPanelController::OnClickUpgrade() {
    // The base's upgrade already refuses at the maximum level and without the coins.
    UpgradePanelController::OnClickUpgradeButton();
}

}  // namespace Varnholt
