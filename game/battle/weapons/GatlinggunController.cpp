#include "battle/weapons/GatlinggunController.h"

#include "battle/BattleSound.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Varnholt {

void GatlinggunController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.GatlinggunAttack(); });
}

void GatlinggunController::BeforeTimer() {
    if (!rotatorTrans) return;
    // A turn about the block's own z axis: the same as adding to its local Euler z angle.
    float degrees = SpinDegreesPerSecond * engine::Time::DeltaTime();
    rotatorTrans->localRotation =
        rotatorTrans->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

void GatlinggunController::Shoot(BulletType bulletType) {
    // The template loader refuses an empty barrel list; this only guards a hand-built gun.
    if (muzzleEffects.empty()) return;
    if (muzzleIndex < 0 || muzzleIndex >= static_cast<int>(muzzleEffects.size())) muzzleIndex = 0;
    engine::ParticleSystem* muzzle = muzzleEffects[muzzleIndex];
    FireBullet(muzzle, gatlinggunParams.AccuracyAmount, bulletType, gatlinggunParams.DamageAmount);
    if (muzzle) muzzle->Play();
    muzzleIndex = (muzzleIndex + 1) % static_cast<int>(muzzleEffects.size());
}

}  // namespace Varnholt
