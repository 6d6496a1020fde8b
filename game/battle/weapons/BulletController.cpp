/*
 * Runs the bullet's flight as two coroutines that hand over to each other. CRMoveForward steps
 * ahead and casts; a hit is left in raycastHit and CRMoveToTarget takes over, which either ends
 * the bullet or starts CRMoveForward again. Each returns right after starting the other, so a
 * single routine moves the transform. Both add to lifeSeconds, but the limit is tested just in
 * CRMoveForward.
 */
#include "battle/weapons/BulletController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/EffectManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Varnholt {

void BulletController::OnInit(BulletType type, float damage) {
    bulletType = type;
    damageAmount = damage;
    // A pooled bullet keeps its last flight's age, so this must be zeroed before the routine
    // starts.
    lifeSeconds = 0;
    StartRoutine(CRMoveForward());
}

bool BulletController::IsStillInPlay() const {
    if (lifeSeconds >= MaxLifeSeconds) return false;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return true;  // headless play without a camera: the life limit ends it
    glm::vec3 viewport = camera->WorldToViewportPoint(GetTransform().Position());
    // Behind the camera the projection mirrors the point back into the view; such a bullet is
    // never seen again, so it ends here.
    if (viewport.z <= 0) return false;
    return viewport.x >= ViewportMin && viewport.x <= ViewportMax && viewport.y >= ViewportMin &&
           viewport.y <= ViewportMax;
}

engine::Routine BulletController::CRMoveForward() {
    engine::Transform& trans = GetTransform();
    float dt = engine::Time::DeltaTime();
    trans.SetPosition(trans.Position() + trans.Forward() * Speed * dt);
    lifeSeconds += dt;
    co_await engine::NextFrame();
    const engine::LayerMask foes =
        bulletType == BulletType::Player_Bullet ? enemyFighterLayer : playerFighterLayer;
    const engine::LayerMask mask = foes | groundLayer | obstacleLayer;
    for (;;) {
        glm::vec3 forward = trans.Forward();
        glm::vec3 position = trans.Position();
        // The cast starts 1 unit behind the bullet and runs 10, so it looks about 9 units ahead.
        if (engine::Physics::SphereCast(position - forward * LookAheadBack, LookAheadRadius, forward,
                                        raycastHit, LookAheadDistance, mask)) {
            StartRoutine(CRMoveToTarget());
            co_return;
        }
        if (!IsStillInPlay()) {
            Owner().SetActive(false);
            co_return;
        }
        dt = engine::Time::DeltaTime();
        trans.SetPosition(position + forward * Speed * dt);
        lifeSeconds += dt;
        co_await engine::NextFrame();
    }
}

engine::Routine BulletController::CRMoveToTarget() {
    engine::Transform& trans = GetTransform();
    const glm::vec3 start = trans.Position();
    const glm::vec3 hitPoint = raycastHit.point;
    // At 70 units per second a hit 7 units away takes 0.1 s. A distance of zero gives moveTime 0,
    // so the loop is skipped and nothing is divided by it.
    const float moveTime = glm::distance(start, hitPoint) / Speed;
    float t = 0;
    while (t < moveTime) {
        float dt = engine::Time::DeltaTime();
        t += dt;
        lifeSeconds += dt;
        // The clamp keeps a long last frame from carrying the bullet past hitPoint.
        trans.SetPosition(start + (hitPoint - start) * std::clamp(t / moveTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    glm::vec3 forward = trans.Forward();
    // The target may have moved during the glide, so a second cast, from 2 units behind to 1
    // ahead, checks that something is still there. It does not write raycastHit, so the damage
    // below goes to what the first cast found.
    bool confirmed =
        engine::Physics::SphereCast(trans.Position() - forward * ConfirmBack, ConfirmRadius, forward,
                                    ConfirmDistance, engine::Physics::DefaultRaycastLayers);
    if (!confirmed) {
        StartRoutine(CRMoveForward());
        co_return;
    }
    if (PoolManager* pool = PoolManager::Instance())
        if (FighterController* fighter = pool->FindFighterController(raycastHit.GetTransform()))
            fighter->OnTakeDamage(damageAmount);
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateBulletExplodeEffect(hitPoint);
    Owner().SetActive(false);
}

}  // namespace Varnholt
