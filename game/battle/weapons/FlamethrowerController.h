#pragma once

#include <vector>

#include "battle/weapons/GunController.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"

namespace engine {
class ParticleSystem;
}

namespace Varnholt {

// A continuous flame that hurts what stands in it every 0.2 s while the fuel lasts. An empty tank
// refills, but only on attacking frames; until it is full again there is no flame.
class FlamethrowerController : public GunController {
public:
    static constexpr float DamageSeconds = 0.2f;
    static constexpr float FlameRadius = 0.5f;

    // Scene fields: what each side's flame burns, and the flames (element 0 is the main flame).
    engine::LayerMask enemyFighterLayer;
    engine::LayerMask playerFighterLayer;
    std::vector<engine::ParticleSystem*> muzzleEffects;

    void OnInit(const GunParams& gunParams, FighterController& soldier) override;
    void GunAttack(BulletType bulletType) override;
    void GunReset() override;

    float CurrentFuel() const { return currentFuel; }
    float DamageRate() const { return damageRate; }
    bool IsRecovering() const { return recover; }
    // Particle start speeds for a reach: the main flame's and the others', halves to even.
    static float MainFlameSpeed(float rangeAmount);
    static float SideFlameSpeed(float rangeAmount);

private:
    engine::ParticleSystem* MainFlame() const { return muzzleEffects.empty() ? nullptr : muzzleEffects[0]; }
    void StartFlame();
    void BurnTick(BulletType bulletType);

    FighterController* soldierParent = nullptr;
    FlamethrowerParams flamethrowerParams;
    float currentFuel = 0;
    float damageRate = 0;
    bool recover = false;
    bool armed = false;
    std::vector<engine::RaycastHit> hits;  // reused by every tick
};

}  // namespace Varnholt
