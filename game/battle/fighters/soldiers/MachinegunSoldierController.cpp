/*
 * Looks up the machinegun stats, an enemy's by name alone and a player's with its saved level, for
 * TakeParams.
 */
#include "battle/fighters/soldiers/MachinegunSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool MachinegunSoldierController::LoadParams() {
    return TakeParams(IsEnemy() ? Utilities::GetMachinegunSoldierParams(fighterName)
                                : Utilities::GetMachinegunSoldierParams(fighterName, SavedLevel()));
}

}  // namespace Varnholt
