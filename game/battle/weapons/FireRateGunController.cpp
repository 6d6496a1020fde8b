/*
 * Turns attacking frames into timed shots: GunAttack runs the subclass hooks in the order
 * BeforeTimer, PlayShotSound, Shoot, and CRRecoilEffect is there for a subclass to start.
 */
#include "battle/weapons/FireRateGunController.h"

#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "foundation/Utilities.h"

namespace Varnholt {

void FireRateGunController::GunAttack(BulletType bulletType) {
    if (!armed) return;
    BeforeTimer();
    // attackRate starts at 0, so a gun that was never reset fires on its first attacking frame.
    attackRate -= engine::Time::DeltaTime();
    if (attackRate > 0) return;
    PlayShotSound();
    attackRate = Utilities::CalculateRateOfFire(PerMinute());
    Shoot(bulletType);
}

void FireRateGunController::GunReset() {
    attackRate = Utilities::CalculateRateOfFire(PerMinute());
}

engine::Routine FireRateGunController::CRRecoilEffect() {
    if (muzzleEffect) muzzleEffect->Play();
    restPose.Kick(gunTrans, RecoilDistance);
    co_await engine::WaitForSeconds(RecoilSeconds);
    restPose.Restore(gunTrans);
}

}  // namespace Varnholt
