/*
 * Flies one rocket from launch to blast and then switches it off. OnInit clears the last flight's
 * state, records the target and starts CRMoveRocket, which awaits one flight routine, CRHoming for
 * a high target or CRArc for a low or lost one, and then CRExplode. The flights read the target
 * through TargetGone and TargetPosition, since it can vanish between frames; lastTargetPosition
 * stands in once it has. The rigid body is free while homing and kinematic on the arc. CRExplode
 * deals the damage, waits for the effects and deactivates the object.
 */
#include "battle/weapons/RocketBulletController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "battle/PoolManager.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Utilities.h"

namespace Varnholt {

namespace {

constexpr float ZeroLength = 1e-5f;

// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // q and -q are the same rotation, so fabs picks the shorter way; min keeps rounding from
    // pushing acos out of its domain. A dot of 0.7071 means 90 degrees, and with maxDegrees 9 the
    // slerp then goes a tenth of the way.
    float cosHalf = std::min(1.0f, std::fabs(glm::dot(from, to)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= 1e-4f || maxDegrees >= angle) return to;
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

// The first emission burst of `effect` emits `count` particles.
void SetFirstBurst(engine::ParticleSystem& effect, int count) {
    if (effect.emission.BurstCount() == 0) {
        effect.emission.AddBurst({0.0f, count});
        return;
    }
    engine::ParticleBurst burst = effect.emission.GetBurst(0);
    burst.count = count;
    effect.emission.SetBurst(0, burst);
}

}  // namespace

void RocketBulletController::Awake() {
    int present = 0;
    for (int k = 0; k < std::min<int>(ExplodeEffectCount, static_cast<int>(explodeEffects.size())); k++)
        if (explodeEffects[k]) present++;
    if (present < ExplodeEffectCount)
        engine::Debug::LogError("Rocket '" + Owner().Name() + "' has " + std::to_string(present) +
                                " of its " + std::to_string(ExplodeEffectCount) +
                                " explosion effects; the missing parts are left out of every blast");
}

// t = 0 gives from and t = 1 gives to; at t = 0.5 the weights are 1/4, 1/2 and 1/4, so the curve
// is drawn towards middle without being led through it.
glm::vec3 RocketBulletController::CalculateQuadraticBezierPoint(float t, const glm::vec3& from,
                                                                const glm::vec3& middle,
                                                                const glm::vec3& to) {
    float u = 1.0f - t;
    return u * u * from + 2.0f * u * t * middle + t * t * to;
}

void RocketBulletController::ScaleExplodeEffects(const std::vector<engine::ParticleSystem*>& effects,
                                                 float radius) {
    float r = std::max(0.0f, radius);
    // Halves go to the even neighbour; a count is never negative.
    int count = std::max(0, Utilities::RoundToInt32(static_cast<double>(r) * 15.0));
    // Element 0, which CRExplode plays, is left alone by the loop; an empty list gives last = -1
    // and no pass.
    int last = std::min<int>(6, static_cast<int>(effects.size()) - 1);
    for (int k = 1; k <= last; k++) {
        engine::ParticleSystem* effect = effects[k];
        if (!effect) continue;
        // For a radius of 3, effects 1 to 4 burst 45 particles, 1 and 2 with shape radius 3, 3 and
        // 4 with shape radius 1; effect 5 becomes 5 x 5 x 15 and effect 6 becomes 12 x 12 x 6.
        switch (k) {
            case 1:
            case 2:
                SetFirstBurst(*effect, count);
                effect->shape.radius = r;
                break;
            case 3:
            case 4:
                SetFirstBurst(*effect, count);
                effect->shape.radius = r / 3.0f;
                break;
            case 5:
                effect->main.startSize3D = true;
                effect->main.startSizeX = r + 2.0f;
                effect->main.startSizeY = r + 2.0f;
                effect->main.startSizeZ = r * 5.0f;
                break;
            case 6:
                effect->main.startSize3D = true;
                effect->main.startSizeX = r * 4.0f;
                effect->main.startSizeY = r * 4.0f;
                effect->main.startSizeZ = r * 2.0f;
                break;
            default:
                break;
        }
    }
}

void RocketBulletController::SetObjectActive(engine::ParticleSystem* effect, bool active) {
    if (effect) effect->Owner().SetActive(active);
}

void RocketBulletController::SetKinematic(bool kinematic) {
    if (rigidbody3D) rigidbody3D->SetKinematic(kinematic);
}

void RocketBulletController::OnInit(BulletType type, engine::Transform* target, float damage, float radius) {
    // A relaunched rocket may still have its last routine waiting, which would otherwise move or
    // deactivate it in mid-flight.
    StopAllRoutines();
    bulletType = type;
    // Kept apart from the handles: once a target vanishes they come back empty, and hasTarget
    // still tells a lost target from none.
    hasTarget = target != nullptr;
    targetObject = target ? &target->Owner() : nullptr;
    FighterController* fighter = target ? target->Owner().GetComponent<FighterController>() : nullptr;
    targetFighter = fighter;
    targetIsFighter = fighter != nullptr;
    lastTargetPosition = target ? target->Position() : Position();
    arcIndex = 0;
    listPos.clear();

    SetKinematic(false);
    // The model and the trail are children; the rocket's own object is never switched here.
    if (meshTrans && &meshTrans->Owner() != &Owner()) meshTrans->Owner().SetActive(true);
    if (trailEffect && &trailEffect->Owner() != &Owner()) trailEffect->Owner().SetActive(true);
    // The last blast leaves element 0 active, so it is switched off before the new flight.
    if (!explodeEffects.empty() && explodeEffects[0] && &explodeEffects[0]->Owner() != &Owner())
        explodeEffects[0]->Owner().SetActive(false);
    if (trailEffect) trailEffect->Play();
    StartRoutine(CRMoveRocket(damage, radius));
}

// A fighter is judged by its handle alone; another target also counts as gone once it is inactive
// in the hierarchy.
bool RocketBulletController::TargetGone() const {
    if (targetIsFighter) return !targetFighter.Get();
    engine::GameObject* object = targetObject.Get();
    return !object || !object->ActiveInHierarchy();
}

glm::vec3 RocketBulletController::TargetPosition() const {
    return TargetGone() ? lastTargetPosition : targetObject->GetTransform().Position();
}

engine::Routine RocketBulletController::CRMoveRocket(float damage, float radius) {
    // A shooter's target can die between its searches. A rocket fired at it then still flies its
    // arc to the spot where it was last seen; there is nothing left to home at. Only a launch
    // without any target blows up where it is.
    if (hasTarget) {
        // The choice is made once, at launch: a homing rocket keeps homing if its target sinks,
        // and an arc is not bent towards a target that moves.
        if (!TargetGone() && TargetPosition().y > AirTargetHeight) {
            flight = Flight::Homing;
            co_await CRHoming();
        } else {
            flight = Flight::Arc;
            co_await CRArc();
        }
    }
    co_await CRExplode(damage, radius);
}

void RocketBulletController::Steer(float dt) {
    glm::vec3 target = TargetPosition();
    lastTargetPosition = target;
    engine::Transform& trans = GetTransform();
    glm::vec3 toTarget = target - trans.Position();
    float length = glm::length(toTarget);
    glm::quat rotation = trans.Rotation();
    // On top of the target there is no direction to look along, so the rotation stays.
    if (length > ZeroLength)
        rotation = RotateTowards(rotation, engine::LookRotation(toTarget / length), RotateSpeed * dt);
    if (rigidbody3D) {
        rigidbody3D->MoveRotation(rotation);
        rigidbody3D->SetVelocity(trans.Forward() * RocketSpeed);
    } else {
        // Without a body the rocket flies itself, one physics step at a time.
        trans.SetRotation(rotation);
        trans.Translate(trans.Forward() * RocketSpeed * engine::Time::FixedDeltaTime());
    }
}

engine::Routine RocketBulletController::CRHoming() {
    SetKinematic(false);
    float flown = 0;
    for (;;) {
        // A chase whose target died, was freed or was reused ends here, with a blast where the
        // rocket is, instead of circling the last known spot for ever.
        if (TargetGone()) break;
        Steer(engine::Time::DeltaTime());
        co_await engine::WaitForFixedUpdate();
        flown += engine::Time::FixedDeltaTime();
        glm::vec3 probe = Position() + GetTransform().Forward() * ContactAhead;
        // The probe meets any collider on fighterLayer, so a fighter in the way sets the rocket
        // off too.
        if (engine::Physics::CheckSphere(probe, ContactRadius, fighterLayer)) break;
        if (flown >= HomingLimitSeconds) break;
    }
    // Keeps the body from drifting on while CRExplode waits; the next OnInit frees it again.
    SetKinematic(true);
}

engine::Routine RocketBulletController::CRArc() {
    SetKinematic(true);
    glm::vec3 start = Position();
    glm::vec3 target = TargetPosition();
    // The arc ends on the plane y = 0, whatever the target's height.
    glm::vec3 end(target.x, 0.0f, target.z);
    // The curve gets half of its middle point's lift: at t = 0.5 it is ArcRise / 2 above the
    // straight line from start to end.
    glm::vec3 middle = (start + end) * 0.5f + glm::vec3(0.0f, ArcRise, 0.0f);
    listPos.clear();
    listPos.push_back(start);
    for (int i = 1; i <= ArcSegments; i++)
        listPos.push_back(
            CalculateQuadraticBezierPoint(static_cast<float>(i) / ArcSegments, start, middle, end));

    engine::Transform& trans = GetTransform();
    // Point 0 is where the rocket already is, so its step has zero length, the rotation stays and
    // one frame passes.
    for (int i = 0; i < static_cast<int>(listPos.size()); i++) {
        // One point per frame in which time passes: a paused game holds the rocket where it is.
        if (i > 0)
            while (engine::Time::DeltaTime() <= 0) co_await engine::NextFrame();
        glm::vec3 step = listPos[i] - trans.Position();
        float length = glm::length(step);
        if (length > 0) trans.SetRotation(engine::LookRotation(step / length));
        trans.SetPosition(listPos[i]);
        arcIndex = i;
        co_await engine::NextFrame();
    }
    while (engine::Time::DeltaTime() <= 0) co_await engine::NextFrame();
}

// Damage is dealt in the frame the blast starts, not after ExplodeSeconds, and is the same for
// each fighter found, near or far.
engine::Routine RocketBulletController::CRExplode(float damage, float radius) {
    flight = Flight::Exploded;
    float r = std::max(0.0f, radius);
    if (meshTrans && &meshTrans->Owner() != &Owner()) meshTrans->Owner().SetActive(false);
    if (trailEffect && &trailEffect->Owner() != &Owner()) trailEffect->Owner().SetActive(false);
    engine::ParticleSystem* blast = explodeEffects.empty() ? nullptr : explodeEffects[0];
    if (blast) {
        blast->Owner().SetActive(true);
        // The identity rotation stands the blast upright, whatever way the rocket came in.
        blast->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    ScaleExplodeEffects(explodeEffects, r);
    if (blast) blast->Play();

    // The two side enums share their values: the shooter's side is the seeker, so foes are found.
    if (PoolManager* pool = PoolManager::Instance())
        for (FighterController* fighter :
             pool->FindAllFightersInRadius(static_cast<FighterType>(bulletType), Position(), r))
            fighter->OnTakeDamage(damage);

    // The object stays active so the effects can play out; deactivating it sooner would cut them
    // off.
    co_await engine::WaitForSeconds(ExplodeSeconds);
    listPos.clear();
    Owner().SetActive(false);
}

}  // namespace Varnholt
