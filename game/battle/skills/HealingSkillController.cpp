/*
 * Runs a cast as one routine: OnInit restarts it, and each tick queries the colliders around the
 * object, finds their fighters through the pool and heals those on the player's side.
 */
#include "battle/skills/HealingSkillController.h"

#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"

namespace Varnholt {

void HealingSkillController::OnInit(float amountPerSec, float healingTime) {
    // A reused object may still be counting down an earlier cast, which would heal alongside the
    // new one and switch the object off too early.
    StopAllRoutines();
    if (healingZoneEffect) {
        healingZoneEffect->Owner().SetActive(true);
        healingZoneEffect->Play();
    }
    StartRoutine(CRCountdown(amountPerSec, healingTime));
}

engine::Routine HealingSkillController::CRCountdown(float amountPerSec, float healingTime) {
    ticks = 0;
    // Counted down in single precision, 0.1 at a time: 1 s gives 10 ticks, 5 s gives 51.
    float t = healingTime;
    while (t > 0) {
        PoolManager* pool = PoolManager::Instance();
        engine::Physics::OverlapSphere(Position(), ZoneRadius, hits, playerFighterLayer);
        for (engine::Collider* hit : hits) {
            FighterController* fighter = pool ? pool->FindFighterController(&hit->GetTransform()) : nullptr;
            // At 20 per second a tick heals 2. Without a pool nobody is healed, but the countdown
            // still runs out.
            if (fighter && fighter->FighterType() == FighterType::Player_Fighter)
                fighter->OnReceiveHealth(amountPerSec / 10.0f);
        }
        ticks++;
        co_await engine::WaitForSeconds(TickSeconds);
        t -= TickSeconds;
    }
    if (healingZoneEffect) healingZoneEffect->Stop();
    co_await engine::WaitForSeconds(FadeSeconds);
    Owner().SetActive(false);
}

}  // namespace Varnholt
