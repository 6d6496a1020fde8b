/*
 * Reads the flamethrower soldier's stats and copies the weapon values into the gun record, which
 * GunSoldierController::OnInit then hands to the gun.
 */
#include "battle/fighters/soldiers/FlamethrowerSoldierController.h"

#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool FlamethrowerSoldierController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetFlamethrowerSoldierParams(fighterName)
                            : Utilities::GetFlamethrowerSoldierParams(fighterName, SavedLevel());
    // A failed read falls back to default stats, so nothing from an earlier life lingers.
    soldierParams = loaded.value_or(FlamethrowerSoldierParams());
    gunParams = FlamethrowerParams();
    gunParams.DamageAmount = soldierParams.DamageAmount();
    gunParams.RangeAmount = soldierParams.RangeAmount();
    gunParams.FuelAmount = soldierParams.FuelAmount();
    gunParams.FuelRecover = soldierParams.FuelRecover();
    return loaded.has_value();
}

}  // namespace Varnholt
