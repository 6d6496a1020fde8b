/*
 * Binds the Gatling gun's stat and gun record types to the shared bullet soldier, leaving just the
 * lookup of its stats to LoadParams.
 */
#pragma once

#include "battle/fighters/soldiers/BulletSoldierController.h"

namespace Varnholt {

class GatlinggunSoldierController
    : public BulletSoldierController<GatlinggunSoldierParams, GatlingGunParams> {
public:
    GatlinggunSoldierController() : BulletSoldierController(5, AimStyle::LevelPivot) {}
    FighterID GetFighterID() const override { return FighterID::Gatlinggun_Soldier; }

protected:
    bool LoadParams() override;
};

}  // namespace Varnholt
