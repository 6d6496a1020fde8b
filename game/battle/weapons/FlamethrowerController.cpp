/*
 * Burns fuel and deals damage in ticks while GunAttack is called frame by frame. A call either
 * refills the tank or burns: it starts the flame if needed, counts damageRate down to the next
 * BurnTick, then takes the frame's time from the fuel. Running dry stops the flame and sets
 * recover, which turns the following calls into refilling. OnInit must have accepted a record
 * first, or GunAttack does nothing.
 */
#include "battle/weapons/FlamethrowerController.h"

#include "battle/BattleSound.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Utilities.h"

namespace Varnholt {

float FlamethrowerController::MainFlameSpeed(float rangeAmount) {
    // A range of 1.5 gives 12.5, which rounds to the even 12; the side flames get 5.
    return static_cast<float>(Utilities::RoundToInt32(rangeAmount * 25.0 / 3.0));
}

float FlamethrowerController::SideFlameSpeed(float rangeAmount) {
    return static_cast<float>(Utilities::RoundToInt32(rangeAmount * 10.0 / 3.0));
}

void FlamethrowerController::OnInit(const GunParams& gunParams, FighterController& soldier) {
    soldierParent = &soldier;
    if (const auto* own = dynamic_cast<const FlamethrowerParams*>(&gunParams)) {
        flamethrowerParams = *own;
        armed = true;
    } else {
        armed = false;
        RefuseParams("FlamethrowerParams");
    }
    currentFuel = flamethrowerParams.FuelAmount;
}

void FlamethrowerController::GunAttack(BulletType bulletType) {
    if (!armed || !MainFlame()) return;
    float dt = engine::Time::DeltaTime();
    if (recover) {
        // With FuelAmount 5 and FuelRecover 2 an empty tank takes 2.5 s of attacking frames to
        // fill.
        currentFuel += flamethrowerParams.FuelRecover * dt;
        if (currentFuel >= flamethrowerParams.FuelAmount) {
            currentFuel = flamethrowerParams.FuelAmount;
            recover = false;
        }
        return;
    }
    if (!MainFlame()->IsEmitting()) StartFlame();
    damageRate -= dt;
    if (damageRate <= 0) {
        // The interval restarts in full, so one frame brings one tick at most: at 0.15 s a frame,
        // ticks come every second frame, 0.3 s apart.
        damageRate = DamageSeconds;
        BurnTick(bulletType);
    }
    currentFuel -= dt;
    if (currentFuel <= 0) {
        MainFlame()->Stop();
        currentFuel = 0;
        recover = true;
    }
}

void FlamethrowerController::GunReset() {
    if (MainFlame()) MainFlame()->Stop();
    // After a reset the first tick comes a full interval into the next burning, not at once.
    damageRate = DamageSeconds;
}

void FlamethrowerController::StartFlame() {
    float range = flamethrowerParams.RangeAmount;
    for (std::size_t i = 0; i < muzzleEffects.size(); i++)
        if (muzzleEffects[i])
            muzzleEffects[i]->main.startSpeed = i == 0 ? MainFlameSpeed(range) : SideFlameSpeed(range);
    MainFlame()->Play();
}

void FlamethrowerController::BurnTick(BulletType bulletType) {
    PlayBattleSound([](SoundManager& sound) { return sound.FlamethrowerAttack(); });
    const engine::Transform& flame = MainFlame()->GetTransform();
    engine::LayerMask mask = bulletType == BulletType::Enemy_Bullet ? playerFighterLayer : enemyFighterLayer;
    engine::Physics::SphereCastAll(flame.Position(), FlameRadius, flame.Forward(), hits,
                                   flamethrowerParams.RangeAmount, mask);
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    // One call per collider hit: a fighter's own damage handling decides what repeats mean.
    for (const engine::RaycastHit& hit : hits)
        if (FighterController* fighter = pool->FindFighterController(hit.GetTransform()))
            fighter->OnTakeDamage(flamethrowerParams.DamageAmount);
}

}  // namespace Varnholt
