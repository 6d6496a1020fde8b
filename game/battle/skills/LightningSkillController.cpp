/*
 * Runs a storm with two kinds of routine. OnInit resets the state and starts the launcher, which
 * starts a strike routine for each usable pair of effects; strikes overlap, since one outlasts the
 * launch interval. Effects leave the skill object while they play in the world, and PutBack
 * returns them. The launcher and the strikes share boltsInFlight and launching, which decide which
 * of them switches the object off at the end.
 */
#include "battle/skills/LightningSkillController.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "battle/BattleSound.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Varnholt {

void LightningSkillController::Awake() {
    if (lightningSlamEffects.size() < lightningTrailEffects.size())
        engine::Debug::LogError("Lightning skill '" + Owner().Name() + "' has " +
                                std::to_string(lightningTrailEffects.size()) + " bolts but only " +
                                std::to_string(lightningSlamEffects.size()) +
                                " impact effects; the bolts without one are left out");
    if (BoltCount() == 0)
        engine::Debug::LogError("Lightning skill '" + Owner().Name() +
                                "' has no bolts; a cast frees it at once");
}

int LightningSkillController::BoltCount() const {
    // The shorter list sets the count, so an index below it is valid in both lists.
    return static_cast<int>(std::min(lightningSlamEffects.size(), lightningTrailEffects.size()));
}

void LightningSkillController::PutBack(engine::ParticleSystem* effect) {
    if (!effect) return;
    engine::Transform& trans = effect->GetTransform();
    // The parent is set before the local position, so the zero is measured from the skill object.
    trans.SetParent(&GetTransform(), engine::Transform::Keep::LocalPose);
    trans.localPosition = glm::vec3(0.0f);
    effect->Owner().SetActive(false);
}

void LightningSkillController::OnInit(float damage) {
    // Old routines must end before the reset, or a leftover strike would lower the new cast's
    // counter and could free the object early.
    StopAllRoutines();
    // A cast cut short (its object freed mid-storm) may have left effects out in the world.
    for (engine::ParticleSystem* effect : lightningSlamEffects) PutBack(effect);
    for (engine::ParticleSystem* effect : lightningTrailEffects) PutBack(effect);
    boltsInFlight = 0;
    impacts = 0;
    // A launcher stopped halfway leaves this true.
    launching = false;
    if (BoltCount() == 0) {
        // Nothing would ever land, and so nothing would free it.
        Owner().SetActive(false);
        return;
    }
    StartRoutine(CREnableLightnings(damage));
}

engine::Routine LightningSkillController::CREnableLightnings(float damage) {
    launching = true;
    int bolts = BoltCount();
    for (int i = 0; i < bolts; i++) {
        engine::ParticleSystem* trail = lightningTrailEffects[i];
        engine::ParticleSystem* slam = lightningSlamEffects[i];
        // A pair with a missing effect launches nothing but still takes up its 0.7 s.
        if (trail && slam) {
            // Only x and z of the random point are used, so the offset stays within the scatter
            // radius on the ground plane.
            glm::vec3 r = engine::Random::InsideUnitSphere();
            glm::vec3 center = Position();
            trail->Owner().SetActive(true);
            trail->GetTransform().SetParent(nullptr, engine::Transform::Keep::WorldPose);
            trail->GetTransform().SetPosition(
                glm::vec3(center.x + r.x * ScatterRadius, StartHeight, center.z + r.z * ScatterRadius));
            // Counted before the strike starts, so the count already includes it when that routine
            // runs.
            boltsInFlight++;
            StartRoutine(CRLightningStrike(trail, slam, damage));
        }
        co_await engine::WaitForSeconds(BoltIntervalSeconds);
    }
    launching = false;
    // A real last bolt is normally still in flight here, about 0.7 s into a strike of some 2.5 s,
    // and frees the object itself. This covers a list that ends in missing pairs.
    if (boltsInFlight == 0) Owner().SetActive(false);
}

engine::Routine LightningSkillController::CRLightningStrike(engine::ParticleSystem* trailEffect,
                                                            engine::ParticleSystem* slamEffect,
                                                            float damage) {
    engine::Transform& bolt = trailEffect->GetTransform();
    float t = 0;
    glm::vec3 startPos = bolt.Position();
    // The bolt falls straight down to world height 0, whatever the height of the skill object.
    glm::vec3 endpos(startPos.x, 0.0f, startPos.z);
    while (t < FallSeconds) {
        t += engine::Time::DeltaTime();
        // The last step usually overshoots: t = 0.52 gives 1.04, which the clamp turns into 1, so
        // the bolt ends exactly at endpos.
        bolt.SetPosition(glm::mix(startPos, endpos, std::clamp(t / FallSeconds, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }

    PlayBattleSound([](SoundManager& sound) { return sound.LightningStrike(); });
    PutBack(trailEffect);
    slamEffect->Owner().SetActive(true);
    slamEffect->GetTransform().SetParent(nullptr, engine::Transform::Keep::WorldPose);
    slamEffect->GetTransform().SetPosition(endpos);
    slamEffect->Play();

    if (PoolManager* pool = PoolManager::Instance()) {
        // Strikes share this list. No co_await lies between filling and reading it, so overlapping
        // strikes cannot mix their hits.
        engine::Physics::OverlapSphere(endpos, ImpactRadius, hits, enemyFighterLayer);
        for (engine::Collider* hit : hits) {
            FighterController* fighter = pool->FindFighterController(&hit->GetTransform());
            if (fighter && fighter->FighterType() == FighterType::Enemy_Fighter)
                fighter->OnTakeDamage(damage);
        }
    }
    impacts++;

    co_await engine::WaitForSeconds(ImpactSeconds);
    PutBack(slamEffect);
    boltsInFlight--;
    // An empty count alone does not end the storm. If bolt 0 is followed by four missing pairs, it
    // finishes at about 2.5 s while bolt 5 is only due at 3.5 s.
    if (boltsInFlight == 0 && !launching) Owner().SetActive(false);
}

}  // namespace Varnholt
