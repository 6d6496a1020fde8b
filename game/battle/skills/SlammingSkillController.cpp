/*
 * Runs a single fireball strike. OnInit clears what an earlier cast left, puts the fireball at its
 * start and begins one routine, which builds a curved path, moves the fireball along it, deals the
 * damage at the target and frees the object after the impact effect. Both effects are moved out
 * into the world while in use and return through PutBack. Either may be absent: the path, timing
 * and damage do not depend on them.
 */
#include "battle/skills/SlammingSkillController.h"

#include "battle/BattleSound.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Varnholt {

glm::vec3 SlammingSkillController::CalculateQuadraticBezierPoint(float t, const glm::vec3& from,
                                                                 const glm::vec3& middle,
                                                                 const glm::vec3& to) {
    // The weights add up to 1: t = 0 gives `from`, t = 1 gives `to`, and t = 0.5 takes a quarter
    // of each end and half of `middle`.
    float u = 1.0f - t;
    return u * u * from + 2.0f * u * t * middle + t * t * to;
}

void SlammingSkillController::PutBack(engine::ParticleSystem* effect) {
    if (!effect) return;
    engine::Transform& trans = effect->GetTransform();
    trans.SetParent(&GetTransform(), engine::Transform::Keep::LocalPose);
    trans.localPosition = glm::vec3(0.0f);
    effect->Owner().SetActive(false);
}

glm::vec3 SlammingSkillController::StartPoint() const {
    IngameManager* flow = IngameManager::Instance();
    CameraParentController* rig = flow ? flow->CameraParentController() : nullptr;
    // Starting above the camera brings the fireball in from over the player's view; without a
    // camera it starts above the target.
    if (rig && rig->CameraTrans()) return rig->CameraTrans()->Position() + glm::vec3(0.0f, AboveCamera, 0.0f);
    return Position() + glm::vec3(0.0f, FallbackHeight, 0.0f);
}

void SlammingSkillController::OnInit(float damage) {
    StopAllRoutines();
    // Only the impact effect is put back here, because the fireball is taken out and repositioned
    // just below.
    PutBack(groundSlamEffect);
    landed = false;
    pathIndex = 0;
    glm::vec3 start = StartPoint();
    if (fireballEffect) {
        fireballEffect->Owner().SetActive(true);
        fireballEffect->GetTransform().SetParent(nullptr, engine::Transform::Keep::WorldPose);
        fireballEffect->GetTransform().SetPosition(start);
    }
    // The target is passed by value, so moving the skill object later does not shift the impact.
    StartRoutine(CRMoveFireball(Position(), damage));
}

engine::Routine SlammingSkillController::CRMoveFireball(glm::vec3 targePos, float damage) {
    glm::vec3 start = fireballEffect ? fireballEffect->GetTransform().Position() : StartPoint();
    // The control point is raised, not the path itself: halfway along, the curve lies half of
    // PathRise above the straight line.
    glm::vec3 middle = start + (targePos - start) * 0.5f + glm::vec3(0.0f, PathRise, 0.0f);
    listPos.clear();
    listPos.push_back(start);
    for (int j = 1; j <= PathSegments; j++)
        listPos.push_back(
            CalculateQuadraticBezierPoint(static_cast<float>(j) / PathSegments, start, middle, targePos));

    // The first point is set without waiting for time to pass. Flight time depends on the number
    // of points and the frame rate, not on distance.
    for (int i = 0; i < static_cast<int>(listPos.size()); i++) {
        // One point per frame in which time passes: a paused game holds the fireball in the air.
        if (i > 0)
            while (engine::Time::DeltaTime() <= 0) co_await engine::NextFrame();
        if (fireballEffect) fireballEffect->GetTransform().SetPosition(listPos[i]);
        pathIndex = i;
        co_await engine::NextFrame();
    }
    while (engine::Time::DeltaTime() <= 0) co_await engine::NextFrame();

    PlayBattleSound([](SoundManager& sound) { return sound.SlammingStrike(); });
    PutBack(fireballEffect);
    if (groundSlamEffect) {
        groundSlamEffect->Owner().SetActive(true);
        groundSlamEffect->GetTransform().SetParent(nullptr, engine::Transform::Keep::WorldPose);
        groundSlamEffect->GetTransform().SetPosition(targePos);
        groundSlamEffect->Play();
    }
    if (PoolManager* pool = PoolManager::Instance()) {
        // Damage is measured from the target point, so it lands there even without a fireball
        // effect.
        engine::Physics::OverlapSphere(targePos, ImpactRadius, hits, enemyFighterLayer);
        for (engine::Collider* hit : hits) {
            FighterController* fighter = pool->FindFighterController(&hit->GetTransform());
            if (fighter && fighter->FighterType() == FighterType::Enemy_Fighter)
                fighter->OnTakeDamage(damage);
        }
    }
    // Set once the damage is dealt, while the impact effect is still playing.
    landed = true;

    co_await engine::WaitForSeconds(ImpactSeconds);
    // The effect returns to the skill object before that is switched off, ready for the next cast.
    PutBack(groundSlamEffect);
    Owner().SetActive(false);
}

}  // namespace Varnholt
