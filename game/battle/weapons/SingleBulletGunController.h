#pragma once

#include "battle/weapons/FireRateGunController.h"

namespace Varnholt {

// Handgun, rifle and machine gun: one bullet with spread per shot, then a recoil kick. They differ
// only in their record's kind and their clip.
template <class Params>
class SingleBulletGunController : public FireRateGunController {
public:
    void OnInit(const GunParams& gunParams, FighterController& soldier) override {
        TakeParams(params, gunParams, soldier, kindName);
    }
    const Params& GunParamsRecord() const { return params; }

protected:
    explicit SingleBulletGunController(const char* kindName) : kindName(kindName) {}

    int PerMinute() const override { return params.BulletPerMinute; }
    void Shoot(BulletType bulletType) override {
        FireBullet(muzzleEffect, params.AccuracyAmount, bulletType, params.DamageAmount);
        StartRoutine(CRRecoilEffect());
    }

    Params params;

private:
    const char* kindName;
};

}  // namespace Varnholt
