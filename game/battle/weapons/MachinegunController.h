/*
 * Ties the single-bullet gun template to MachinegunParams records; the shot sound is the one
 * override here.
 */
#pragma once

#include "battle/weapons/SingleBulletGunController.h"

namespace Varnholt {

class MachinegunController : public SingleBulletGunController<MachinegunParams> {
public:
    MachinegunController() : SingleBulletGunController("MachinegunParams") {}

protected:
    void PlayShotSound() override;
};

}  // namespace Varnholt
