/*
 * Loads the rocket soldier's stats, copies the firing values into the gun's record and exposes the
 * current target's transform.
 */
#include "battle/fighters/soldiers/RocketSoldierController.h"

#include "engine/Transform.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

engine::Transform* RocketSoldierController::TargetTrans() const {
    FighterController* target = Target();
    return target ? &target->GetTransform() : nullptr;
}

bool RocketSoldierController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetRocketSoldierParams(fighterName)
                            : Utilities::GetRocketSoldierParams(fighterName, SavedLevel());
    soldierParams = loaded.value_or(RocketSoldierParams());
    // Starts from a fresh record on each load, so after a failed one the gun gets the default
    // soldier's values and keeps nothing from an earlier life.
    gunParams = RocketGunParams();
    gunParams.DamageAmount = soldierParams.DamageAmount();
    gunParams.DamageRadius = soldierParams.DamageRadius();
    gunParams.RocketPerMinute = soldierParams.RocketPerMinute();
    return loaded.has_value();
}

}  // namespace Varnholt
