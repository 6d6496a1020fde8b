/*
 * Looks up the rifle stats, an enemy's by name alone and a player's with its saved level, for
 * TakeParams.
 */
#include "battle/fighters/soldiers/RifleSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool RifleSoldierController::LoadParams() {
    return TakeParams(IsEnemy() ? Utilities::GetRifleSoldierParams(fighterName)
                                : Utilities::GetRifleSoldierParams(fighterName, SavedLevel()));
}

}  // namespace Varnholt
