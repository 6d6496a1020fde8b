/*
 * Launches one pooled rocket per shot: OnInit keeps the gun's numbers and the soldier, and Shoot
 * places a rocket at the muzzle, hands it the soldier's current target and then starts the recoil.
 */
#include "battle/weapons/RocketController.h"

#include "battle/BattleSound.h"
#include "battle/PoolManager.h"
#include "battle/fighters/soldiers/RocketSoldierController.h"
#include "battle/weapons/RocketBulletController.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

namespace Varnholt {

void RocketController::OnInit(const GunParams& gunParams, FighterController& soldier) {
    TakeParams(rocketgunParams, gunParams, soldier, "RocketGunParams");
    // The cast gives null for a fighter of another class, so Shoot tests the pointer. The target
    // itself is read at each shot, so the soldier can change targets without another OnInit.
    rocketSoldier = dynamic_cast<RocketSoldierController*>(&soldier);
}

void RocketController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.RocketAttack(); });
}

void RocketController::Shoot(BulletType bulletType) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || !muzzleEffect) return;
    RocketBulletController* rocket = pool->GetRocketBulletController(RocketBulletType::Soldier_Bullet);
    if (rocket) {
        const engine::Transform& muzzle = muzzleEffect->GetTransform();
        engine::Transform& rocketTrans = rocket->GetTransform();
        rocketTrans.SetPosition(muzzle.Position());
        rocketTrans.SetRotation(muzzle.Rotation());
        rocket->Owner().SetActive(true);
        // Only the rocket soldier carries this gun; another carrier has no target to hand on, and
        // the rocket then blows up where it is.
        rocket->OnInit(bulletType, rocketSoldier ? rocketSoldier->TargetTrans() : nullptr,
                       rocketgunParams.DamageAmount, rocketgunParams.DamageRadius);
    }
    // The gun kicks back even when the pool had no rocket to give.
    StartRoutine(CRRecoilEffect());
}

}  // namespace Varnholt
