/*
 * Looks up the handgun stats, an enemy's by name alone and a player's with its saved level, for
 * TakeParams.
 */
#include "battle/fighters/soldiers/HandgunSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool HandgunSoldierController::LoadParams() {
    return TakeParams(IsEnemy() ? Utilities::GetHandgunSoldierParams(fighterName)
                                : Utilities::GetHandgunSoldierParams(fighterName, SavedLevel()));
}

}  // namespace Varnholt
