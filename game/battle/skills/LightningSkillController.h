#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Varnholt {

// The pooled lightning storm: one bolt every 0.7 s onto a random point within 6 units of the drop
// point, each falling from height 20 for 0.5 s and hurting the enemies whose own collider lies within
// 2.5 units of its impact. The object frees itself 2 s after the last impact.
class LightningSkillController : public engine::Behaviour {
public:
    static constexpr float BoltIntervalSeconds = 0.7f;
    static constexpr float FallSeconds = 0.5f;
    static constexpr float StartHeight = 20.0f;  // world height the bolts fall from
    static constexpr float ScatterRadius = 6.0f;
    static constexpr float ImpactRadius = 2.5f;
    static constexpr float ImpactSeconds = 2.0f;  // the impact effect plays this long

    // Scene fields: entry i of both lists belongs to bolt i.
    std::vector<engine::ParticleSystem*> lightningSlamEffects;   // impacts
    std::vector<engine::ParticleSystem*> lightningTrailEffects;  // falling bolts; one per bolt
    engine::LayerMask enemyFighterLayer;

    void OnInit(float damage);

    // Bolts per cast: the bolt list, cut to the impact list when that is shorter.
    int BoltCount() const;
    // Bolts of the current cast that have landed.
    int Impacts() const { return impacts; }

    // Checks the two lists once, so a template with fewer impacts than bolts is reported.
    void Awake() override;

private:
    engine::Routine CREnableLightnings(float damage);
    engine::Routine CRLightningStrike(engine::ParticleSystem* trailEffect, engine::ParticleSystem* slamEffect,
                                      float damage);
    // Back under the skill object at its origin, switched off.
    void PutBack(engine::ParticleSystem* effect);

    std::vector<engine::Collider*> hits;  // reused by every impact
    int boltsInFlight = 0;
    bool launching = false;
    int impacts = 0;
};

}  // namespace Varnholt
