#pragma once

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "foundation/Enums.h"

namespace Varnholt {

// The pooled bullet of the bullet guns, the tank and the drone. The shooter places, turns and
// activates it, then calls OnInit; from there it flies straight on, looks a short way ahead with a
// sphere cast, glides onto what it found, confirms the hit, damages the fighter there, shows the
// hit effect and deactivates itself, which returns it to its pool.
class BulletController : public engine::Behaviour {
public:
    static constexpr float Speed = 70.0f;           // units per second
    static constexpr float LookAheadRadius = 0.1f;  // the cast starts LookAheadBack behind the bullet
    static constexpr float LookAheadBack = 1.0f;
    static constexpr float LookAheadDistance = 10.0f;
    static constexpr float ConfirmRadius = 0.1f;
    static constexpr float ConfirmBack = 2.0f;
    static constexpr float ConfirmDistance = 3.0f;
    static constexpr float ViewportMin = -0.1f;  // alive while the viewport position stays in range
    static constexpr float ViewportMax = 1.1f;
    // A bullet that meets nothing and never leaves the view (no camera, or one far away) still ends:
    // no shot in this game flies longer than a few screens.
    static constexpr float MaxLifeSeconds = 4.0f;

    // Scene fields.
    engine::LayerMask groundLayer;
    engine::LayerMask obstacleLayer;
    engine::LayerMask enemyFighterLayer;   // what a Player_Bullet looks for
    engine::LayerMask playerFighterLayer;  // what an Enemy_Bullet looks for

    // The caller has already placed, turned and activated the bullet.
    void OnInit(BulletType type, float damage);

    Varnholt::BulletType GetBulletType() const { return bulletType; }
    float DamageAmount() const { return damageAmount; }

private:
    engine::Routine CRMoveForward();
    engine::Routine CRMoveToTarget();
    // Whether the bullet is still worth flying: in view, in front of the camera, young enough.
    bool IsStillInPlay() const;

    Varnholt::BulletType bulletType = Varnholt::BulletType::Player_Bullet;
    engine::RaycastHit raycastHit;
    float damageAmount = 0;
    float lifeSeconds = 0;
};

}  // namespace Varnholt
