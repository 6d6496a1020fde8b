/*
 * Plays the shot sound and runs one volley as a routine, which holds the gun in its kicked-back
 * pose while the pellets leave.
 */
#include "battle/weapons/ShotgunController.h"

#include "battle/BattleSound.h"
#include "engine/ParticleSystem.h"

namespace Varnholt {

void ShotgunController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.ShotgunAttack(); });
}

engine::Routine ShotgunController::CRFireBullets(BulletType bulletType) {
    if (muzzleEffect) muzzleEffect->Play();
    restPose.Kick(gunTrans, RecoilDistance);
    for (int pellet = 0; pellet < PelletsPerVolley; pellet++) {
        FireBullet(muzzleEffect, shotgunParams.AccuracyAmount, bulletType, shotgunParams.DamageAmount);
        co_await engine::WaitForSeconds(PelletSeconds);
    }
    // The last pellet is followed by a wait too, so the gun returns after about 4 x 0.05 = 0.2 s.
    restPose.Restore(gunTrans);
}

}  // namespace Varnholt
