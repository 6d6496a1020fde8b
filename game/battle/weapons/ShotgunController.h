#pragma once

#include "battle/weapons/FireRateGunController.h"

namespace Varnholt {

// Each shot is a volley of four pellets, 0.05 s apart, each with its own spread. A volley once
// started always fires all four unless the soldier's object is deactivated.
class ShotgunController : public FireRateGunController {
public:
    static constexpr int PelletsPerVolley = 4;
    static constexpr float PelletSeconds = 0.05f;

    void OnInit(const GunParams& gunParams, FighterController& soldier) override {
        TakeParams(shotgunParams, gunParams, soldier, "ShotgunParams");
    }

protected:
    int PerMinute() const override { return shotgunParams.BulletPerMinute; }
    void PlayShotSound() override;
    void Shoot(BulletType bulletType) override { StartRoutine(CRFireBullets(bulletType)); }

private:
    engine::Routine CRFireBullets(BulletType bulletType);

    ShotgunParams shotgunParams;
};

}  // namespace Varnholt
