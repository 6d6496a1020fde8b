/*
 * Gives the guns their shared parts: launching a bullet, reporting a wrong record and the recoil
 * pose. FireBullet aims through SpreadDirection, takes a bullet from the pool, places it and calls
 * its OnInit, after which the bullet flies on its own. GunRestPose remembers one position, so each
 * gun model needs its own instance.
 */
#include "battle/weapons/GunController.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "battle/PoolManager.h"
#include "battle/weapons/BulletController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace Varnholt {

namespace {
constexpr float ZeroLength = 1e-5f;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    return length <= ZeroLength ? glm::vec3(0.0f) : v / length;
}
}  // namespace

glm::vec3 GunController::SpreadDirection(const glm::vec3& muzzleForward, float accuracyAmount) {
    float a = std::max(0.0f, 100.0f - accuracyAmount);
    // Accuracy 70 gives a = 30 and r between -0.1 and 0.1. For a forward of (0, 0, 1), r = 0.1
    // tilts d by about 5.7 degrees, and adding the forward again halves that to about 2.9.
    float r = engine::Random::Range(-a / 300.0f, a / 300.0f);
    glm::vec3 d = NormalizedOrZero(muzzleForward + glm::vec3(r, 0.0f, 0.0f));
    return NormalizedOrZero(muzzleForward + d);
}

void GunController::FireBullet(const engine::ParticleSystem* muzzle, float accuracyAmount,
                               BulletType bulletType, float damageAmount) {
    PoolManager* pool = PoolManager::Instance();
    if (!muzzle || !pool) return;
    const engine::Transform& muzzleTrans = muzzle->GetTransform();
    glm::vec3 direction = SpreadDirection(muzzleTrans.Forward(), accuracyAmount);
    BulletController* bullet = pool->GetBulletController();
    if (!bullet) return;
    engine::Transform& bulletTrans = bullet->GetTransform();
    bulletTrans.SetPosition(muzzleTrans.Position());
    // A degenerate muzzle leaves the bullet as the pool gave it rather than turning it anywhere.
    if (direction != glm::vec3(0.0f)) bulletTrans.SetRotation(engine::LookRotation(direction));
    bullet->Owner().SetActive(true);
    // OnInit starts the flight routine, so it comes last, once the bullet is in place and active.
    bullet->OnInit(bulletType, damageAmount);
}

void GunController::RefuseParams(const char* expected) const {
    engine::Debug::LogError(std::string("Gun on '") + Owner().Name() + "' was handed a record that is not " +
                            expected + "; it will not fire this life");
}

void GunRestPose::Restore(engine::Transform* gunTrans) {
    if (!gunTrans) return;
    // Whatever position the gun has on the first call becomes its rest for good, so that call must
    // come before anything moves it.
    if (!captured) {
        restLocalPosition = gunTrans->localPosition;
        captured = true;
    }
    gunTrans->localPosition = restLocalPosition;
}

void GunRestPose::Kick(engine::Transform* gunTrans, float distance) {
    if (!gunTrans) return;
    Restore(gunTrans);
    gunTrans->localPosition = restLocalPosition - gunTrans->localRotation * glm::vec3(0.0f, 0.0f, distance);
}

}  // namespace Varnholt
