/*
 * Sets up the shared bullet soldier for the rifle records, with rotateSpeed 3 and the gun carried
 * by the body's turn.
 */
#pragma once

#include "battle/fighters/soldiers/BulletSoldierController.h"

namespace Varnholt {

class RifleSoldierController : public BulletSoldierController<RifleSoldierParams, RifleParams> {
public:
    RifleSoldierController() : BulletSoldierController(3, AimStyle::Body) {}
    FighterID GetFighterID() const override { return FighterID::Rifle_Soldier; }

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
