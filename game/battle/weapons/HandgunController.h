/*
 * Ties the single-bullet gun template to HandgunParams records; the shot sound is the one override
 * here.
 */
#pragma once

#include "battle/weapons/SingleBulletGunController.h"

namespace Varnholt {

class HandgunController : public SingleBulletGunController<HandgunParams> {
public:
    HandgunController() : SingleBulletGunController("HandgunParams") {}

protected:
    void PlayShotSound() override;
};

}  // namespace Varnholt
