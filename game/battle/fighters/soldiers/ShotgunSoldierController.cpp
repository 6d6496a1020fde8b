/*
 * Looks up the shotgun stats, an enemy's by name alone and a player's with its saved level, for
 * TakeParams.
 */
#include "battle/fighters/soldiers/ShotgunSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool ShotgunSoldierController::LoadParams() {
    return TakeParams(IsEnemy() ? Utilities::GetShotgunSoldierParams(fighterName)
                                : Utilities::GetShotgunSoldierParams(fighterName, SavedLevel()));
}

}  // namespace Varnholt
