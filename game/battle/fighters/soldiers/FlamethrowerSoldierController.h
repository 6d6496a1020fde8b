/*
 * A soldier that supplies its own stat record and gun record to GunSoldierController, which runs
 * the fight, while LoadParams refills both records at the start of each life.
 */
#pragma once

#include "battle/fighters/soldiers/GunSoldierController.h"

namespace Varnholt {

class FlamethrowerSoldierController : public GunSoldierController {
public:
    FlamethrowerSoldierController() : GunSoldierController(3, AimStyle::LevelPivot) {}
    FighterID GetFighterID() const override { return FighterID::Flamethrower_Soldier; }
    const FighterParams& SoldierStats() const override { return soldierParams; }
    const GunParams& GunRecord() const override { return gunParams; }

    FlamethrowerSoldierParams soldierParams;
    FlamethrowerParams gunParams;

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
