/*
 * Sets up the shared bullet soldier for the shotgun records, with rotateSpeed 5 and the gun
 * carried by the body's turn.
 */
#pragma once

#include "battle/fighters/soldiers/BulletSoldierController.h"

namespace Varnholt {

class ShotgunSoldierController : public BulletSoldierController<ShotgunSoldierParams, ShotgunParams> {
public:
    ShotgunSoldierController() : BulletSoldierController(5, AimStyle::Body) {}
    FighterID GetFighterID() const override { return FighterID::Shotgun_Soldier; }

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
