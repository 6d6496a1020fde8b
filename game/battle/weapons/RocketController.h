#pragma once

#include "battle/weapons/FireRateGunController.h"

namespace Varnholt {

// The rocket soldier's gun: each shot launches one pooled rocket, without spread, that chases the
// soldier's current target, then the gun kicks back.
class RocketController : public FireRateGunController {
public:
    void OnInit(const GunParams& gunParams, FighterController& soldier) override;

    const RocketGunParams& GunParamsRecord() const { return rocketgunParams; }

protected:
    int PerMinute() const override { return rocketgunParams.RocketPerMinute; }
    void PlayShotSound() override;
    void Shoot(BulletType bulletType) override;

private:
    RocketGunParams rocketgunParams;
    class RocketSoldierController* rocketSoldier = nullptr;
};

}  // namespace Varnholt
