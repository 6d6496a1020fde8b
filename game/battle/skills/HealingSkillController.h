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

// The pooled healing zone: every 0.1 s while its time lasts, each player fighter whose own collider
// lies within 6 units gets a tenth of the amount per second; then the zone effect stops and 2 s
// later the object frees itself.
class HealingSkillController : public engine::Behaviour {
public:
    static constexpr float ZoneRadius = 6.0f;
    static constexpr float TickSeconds = 0.1f;
    static constexpr float FadeSeconds = 2.0f;  // after the last tick, before the object is free

    // Scene fields.
    engine::ParticleSystem* healingZoneEffect = nullptr;
    engine::LayerMask playerFighterLayer;

    void OnInit(float amountPerSec, float healingTime);

    // Ticks done in the current cast.
    int Ticks() const { return ticks; }

private:
    engine::Routine CRCountdown(float amountPerSec, float healingTime);

    std::vector<engine::Collider*> hits;  // reused by every tick
    int ticks = 0;
};

}  // namespace Varnholt
