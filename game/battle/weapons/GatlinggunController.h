#pragma once

#include <vector>

#include "battle/weapons/FireRateGunController.h"

namespace Varnholt {

// Fires one bullet per shot from its barrels in turn, with no recoil; the barrel block spins at
// 100 degrees per second on every attacking frame, between shots too. The barrel index carries
// over from one life to the next.
class GatlinggunController : public FireRateGunController {
public:
    static constexpr float SpinDegreesPerSecond = 100.0f;

    // Scene fields: the spinning barrel block and one muzzle per barrel (at least one).
    engine::Transform* rotatorTrans = nullptr;
    std::vector<engine::ParticleSystem*> muzzleEffects;

    void OnInit(const GunParams& gunParams, FighterController& soldier) override {
        TakeParams(gatlinggunParams, gunParams, soldier, "GatlingGunParams");
    }

    int MuzzleIndex() const { return muzzleIndex; }

protected:
    int PerMinute() const override { return gatlinggunParams.BulletPerMinute; }
    void PlayShotSound() override;
    void BeforeTimer() override;
    void Shoot(BulletType bulletType) override;

private:
    GatlingGunParams gatlinggunParams;
    int muzzleIndex = 0;
};

}  // namespace Varnholt
