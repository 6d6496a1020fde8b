/*
 * Sets up the shared bullet soldier for the machinegun records, with the slower rotateSpeed 3 and
 * the gun carried by the body's turn.
 */
#pragma once

#include "battle/fighters/soldiers/BulletSoldierController.h"

namespace Varnholt {

class MachinegunSoldierController
    : public BulletSoldierController<MachinegunSoldierParams, MachinegunParams> {
public:
    MachinegunSoldierController() : BulletSoldierController(3, AimStyle::Body) {}
    FighterID GetFighterID() const override { return FighterID::Machinegun_Soldier; }

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
