/*
 * Picks the enemy's stats by name alone, or the player's by name and saved level, for TakeParams
 * to unpack.
 */
#include "battle/fighters/soldiers/GatlinggunSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool GatlinggunSoldierController::LoadParams() {
    return TakeParams(IsEnemy() ? Utilities::GetGatlinggunSoldierParams(fighterName)
                                : Utilities::GetGatlinggunSoldierParams(fighterName, SavedLevel()));
}

}  // namespace Varnholt
