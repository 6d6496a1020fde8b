/*
 * Ties the single-bullet gun template to RifleParams records; the shot sound is the one override
 * here.
 */
#pragma once

#include "battle/weapons/SingleBulletGunController.h"

namespace Varnholt {

class RifleController : public SingleBulletGunController<RifleParams> {
public:
    RifleController() : SingleBulletGunController("RifleParams") {}

protected:
    void PlayShotSound() override;
};

}  // namespace Varnholt
