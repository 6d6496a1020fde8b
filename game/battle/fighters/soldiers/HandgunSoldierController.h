/*
 * Sets up the shared bullet soldier for the handgun records, with rotateSpeed 5 and the gun
 * carried by the body's turn.
 */
#pragma once

#include "battle/fighters/soldiers/BulletSoldierController.h"

namespace Varnholt {

class HandgunSoldierController : public BulletSoldierController<HandgunSoldierParams, HandgunParams> {
public:
    HandgunSoldierController() : BulletSoldierController(5, AimStyle::Body) {}
    FighterID GetFighterID() const override { return FighterID::Hangun_Soldier; }

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
