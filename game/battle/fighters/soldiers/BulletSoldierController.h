#pragma once

#include <optional>

#include "battle/fighters/soldiers/GunSoldierController.h"

namespace Varnholt {

// The five soldiers whose guns shoot bullets: their stat records and gun records have the same
// three values, so one shape serves them all.
template <class SoldierParams, class BulletGunParamsType>
class BulletSoldierController : public GunSoldierController {
public:
    const FighterParams& SoldierStats() const override { return soldierParams; }
    const GunParams& GunRecord() const override { return gunParams; }

    SoldierParams soldierParams;
    BulletGunParamsType gunParams;

protected:
    using GunSoldierController::GunSoldierController;

    bool TakeParams(const std::optional<SoldierParams>& loaded) {
        soldierParams = loaded.value_or(SoldierParams());
        gunParams = BulletGunParamsType();
        gunParams.DamageAmount = soldierParams.DamageAmount();
        gunParams.AccuracyAmount = soldierParams.AccuracyAmount();
        gunParams.BulletPerMinute = soldierParams.BulletPerMinute();
        return loaded.has_value();
    }
};

}  // namespace Varnholt
