#pragma once

#include "battle/fighters/soldiers/GunSoldierController.h"

namespace Varnholt {

class RocketSoldierController : public GunSoldierController {
public:
    RocketSoldierController() : GunSoldierController(5, AimStyle::RaisedPivot) {}
    FighterID GetFighterID() const override { return FighterID::Rocket_Soldier; }
    const FighterParams& SoldierStats() const override { return soldierParams; }
    const GunParams& GunRecord() const override { return gunParams; }

    // The current target's transform, which the gun hands to each rocket; nullptr without one.
    engine::Transform* TargetTrans() const;

    RocketSoldierParams soldierParams;
    RocketGunParams gunParams;

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
