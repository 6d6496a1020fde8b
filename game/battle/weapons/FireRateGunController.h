#pragma once

#include "battle/weapons/GunController.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnholt {

// The six guns that shoot at a rate: every attacking frame counts the timer down, and when it runs
// out the gun plays its clip, restarts the timer at one full interval (the overshoot is dropped, so
// shots never come faster than the rate) and fires. GunReset puts one full interval back.
class FireRateGunController : public GunController {
public:
    static constexpr float RecoilDistance = 0.2f;  // units back along the gun's own z axis
    static constexpr float RecoilSeconds = 0.075f;

    // Scene fields: the gun model that kicks back, and the muzzle whose position and forward axis
    // are the shot's origin and aim. The gatling gun has its own barrels instead.
    engine::Transform* gunTrans = nullptr;
    engine::ParticleSystem* muzzleEffect = nullptr;

    void GunAttack(BulletType bulletType) override;
    void GunReset() override;

    // Seconds until the next shot.
    float AttackRate() const { return attackRate; }

protected:
    // Keeps the soldier, puts the gun model back at its rest pose and arms the gun when the record
    // is of the kind `Params`; otherwise reports it and stays silent this life.
    template <class Params>
    void TakeParams(Params& into, const GunParams& gunParams, FighterController& soldier,
                    const char* kindName) {
        soldierParent = &soldier;
        restPose.Restore(gunTrans);
        if (const auto* own = dynamic_cast<const Params*>(&gunParams)) {
            into = *own;
            armed = true;
        } else {
            armed = false;
            RefuseParams(kindName);
        }
    }

    virtual int PerMinute() const = 0;
    virtual void PlayShotSound() = 0;
    virtual void Shoot(BulletType bulletType) = 0;
    // Called on every attacking frame before the timer (the gatling gun spins its barrels here).
    virtual void BeforeTimer() {}

    // Plays the muzzle flash and kicks the gun back for a moment.
    engine::Routine CRRecoilEffect();

    FighterController* soldierParent = nullptr;
    GunRestPose restPose;
    float attackRate = 0;
    bool armed = false;
};

}  // namespace Varnholt
