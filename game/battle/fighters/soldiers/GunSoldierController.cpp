/*
 * Runs a gun soldier's life: OnInit resets it, AttackTarget starts one endless routine, and each
 * frame that routine either shoots a target in range or walks towards it. Subclasses supply the
 * stats and gun record through LoadParams, which has to run before health and gun are set up. Hits
 * arrive separately through OnTakeDamage and can start the attack routine themselves. IsAttacked
 * and IsTakingDamage keep the two routines from being started twice at once.
 */
#include "battle/fighters/soldiers/GunSoldierController.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/weapons/GunController.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"

namespace Varnholt {

namespace {
constexpr float ZeroLength = 1e-5f;
}

int GunSoldierController::SavedLevel() const {
    return PlayerDataHandler::GetFighterLevel(fighterName);
}

// Gives 0 without an IngameManager, so the soldier then stands still instead of failing.
float GunSoldierController::SideSpeed() const {
    IngameManager* flow = IngameManager::Instance();
    if (!flow) return 0;
    return IsEnemy() ? flow->EnemyFighterSpeed() : flow->PlayerFighterSpeed();
}

void GunSoldierController::OnInit() {
    BeginLife();
    movementSpeed = SideSpeed();
    // Must precede HealthAmount() and GunRecord() below, which would otherwise give the values of
    // the previous life.
    LoadParams();
    CurrentHealth = HealthAmount();
    if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
    if (characterController) characterController->SetEnabled(true);
    navMeshPath = engine::NavMeshPath();
    ShowHealth();
    IsTakingDamage = false;
    IsAttacked = false;
    if (gunController) {
        gunController->OnInit(GunRecord(), *this);
        gunController->GunReset();
    }
}

void GunSoldierController::AttackTarget() {
    if (IsAttacked) return;
    IsAttacked = true;
    StartRoutine(CRFindAndAttackTarget());
}

void GunSoldierController::OnTakeDamage(float damage) {
    // One hit at a time: those landing during the flash of an earlier one, or after death, are
    // dropped whole, without damage or sound.
    if (IsTakingDamage) return;
    IsTakingDamage = true;
    StartRoutine(CRTakeDamage(damage));
    PlayBattleSound([](SoundManager& sound) { return sound.FighterTakeDamage(); });
    // An enemy that is hit before being told to attack starts fighting at once; a player's soldier
    // waits for its order.
    if (!IsAttacked && IsEnemy()) AttackTarget();
}

void GunSoldierController::OnReceiveHealth(float amount) {
    // The inner max turns a negative or NaN full health into 0, because clamp needs an upper bound
    // no lower than its lower one.
    CurrentHealth = std::clamp(CurrentHealth + amount, 0.0f, std::max(0.0f, HealthAmount()));
    ShowHealth();
}

// A speed of 0 also stops falling, since WalkTowards scales the whole motion by it; turning and
// shooting go on.
void GunSoldierController::ActiveMovement(bool active) {
    movementSpeed = active ? SideSpeed() : 0;
}

void GunSoldierController::ShowHealth() {
    if (!healthSlider) return;
    // A soldier whose stats could not be read has no health to show, not a NaN fraction.
    float full = HealthAmount();
    healthSlider->fillAmount = full > 0 ? CurrentHealth / full : 0.0f;
}

void GunSoldierController::SetMaterial(const engine::Material& material) {
    for (engine::MeshRenderer* renderer : {bodyMeshRenderer, leftHandMeshRenderer, rightHandMeshRenderer})
        if (renderer) renderer->material = material;
}

void GunSoldierController::TurnBody(const glm::vec3& direction, float dt) {
    bodyTurn.Turn(GetTransform(), direction, rotateSpeed, dt);
}

void GunSoldierController::PointPivot(const glm::vec3& direction) {
    if (!aimParentTrans) return;
    float length = glm::length(direction);
    // Normalising a near-zero direction would divide by almost nothing, so the pivot keeps its
    // last rotation.
    if (length <= ZeroLength) return;
    aimParentTrans->SetRotation(engine::LookRotation(direction / length));
}

engine::Routine GunSoldierController::CRFindAndAttackTarget() {
    findTargetRate = 0;
    findPathRate = 0;
    scaleFactor = MinScaleFactor;
    switchFactor = 1;
    for (;;) {
        float dt = engine::Time::DeltaTime();
        findTargetRate -= dt;
        // The timer starts at 0, so the first frame with time passing searches at once: 0 - 0.02
        // is below 0. After that the target is kept until the next search.
        if (findTargetRate < 0) {
            findTargetRate = FindTargetSeconds;
            PoolManager* pool = PoolManager::Instance();
            targetController =
                pool ? pool->FindClosestTarget(Position(), fighterType, GetFighterID()) : nullptr;
        }
        if (FighterController* target = Target()) {
            float distance = glm::distance(Position(), target->Position());
            if (distance <= RangeAmount())
                AttackInRange(*target, dt);
            else
                WalkTowards(*target, dt);
        }
        co_await engine::NextFrame();
    }
}

void GunSoldierController::AttackInRange(FighterController& target, float dt) {
    // The obstacle is on while the soldier stands and shoots; WalkTowards turns it off before
    // asking for a path.
    if (navMeshObstacle && !navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(true);
    glm::vec3 own = Position();
    glm::vec3 targetPos = target.Position();
    switch (aimStyle) {
        case AimStyle::Body:
            TurnBody(targetPos - own, dt);
            break;
        case AimStyle::LevelPivot:
            TurnBody(targetPos - own, dt);
            if (aimParentTrans) {
                glm::vec3 pivot = aimParentTrans->Position();
                // Taking the pivot's own height for the target keeps the gun level, however high
                // or low the target stands.
                PointPivot(glm::vec3(targetPos.x, pivot.y, targetPos.z) - pivot);
            }
            break;
        case AimStyle::RaisedPivot: {
            glm::vec3 aimPoint = targetPos;
            // Only a low target is aimed at above its position; one at GroundAimHeight or higher
            // is aimed at directly.
            if (aimPoint.y < GroundAimHeight) aimPoint.y += GroundAimRaise;
            if (aimParentTrans) PointPivot(aimPoint - aimParentTrans->Position());
            TurnBody(glm::vec3(targetPos.x, own.y, targetPos.z) - own, dt);
            break;
        }
    }
    // The cast keeps the number, so BulletType and the fighter types must list the sides with
    // matching values.
    if (gunController) gunController->GunAttack(static_cast<BulletType>(fighterType));
    // Undoes the walking bounce once, on the first frame in range after a walk.
    if (scaleFactor != MinScaleFactor) {
        switchFactor = 1;
        scaleFactor = MinScaleFactor;
        if (characterTrans) characterTrans->localScale = glm::vec3(1.0f);
    }
}

void GunSoldierController::WalkTowards(FighterController& target, float dt) {
    if (navMeshObstacle && navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(false);
    findPathRate -= dt;
    if (findPathRate <= 0) {
        findPathRate = FindPathSeconds;
        // Tied to the path timer, so a walking soldier's gun is reset at each path refresh rather
        // than every frame.
        if (gunController) gunController->GunReset();
        navMeshPath.ClearCorners();
        if (engine::NavMesh::SamplePosition(target.Position(), NavSampleDistance, navMeshHit))
            engine::NavMesh::CalculatePath(Position(), navMeshHit.position, navMeshPath);
    }
    // Corner 1 is the point steered for, so a path with fewer than two corners gives no step this
    // frame.
    if (navMeshPath.corners.size() >= 2) {
        glm::vec3 own = Position();
        const glm::vec3& corner = navMeshPath.corners[1];
        TurnBody(glm::vec3(corner.x, own.y, corner.z) - own, dt);
        bool grounded = characterController && characterController->IsGrounded();
        // Off the ground the fall grows by dt each frame and is then scaled by movementSpeed:
        // after 0.5 s at speed 4 it is 0.5 * 4 = 2 units per second.
        movementY = grounded ? 0.0f : movementY - dt;
        glm::vec3 forward = GetTransform().Forward();
        if (characterController)
            characterController->Move(glm::vec3(forward.x, movementY, forward.z) * movementSpeed * dt);
        if (aimParentTrans) aimParentTrans->SetRotation(GetTransform().Rotation());
    }
    Squash(dt);
}

// Scale swings between MinScaleFactor and MaxScaleFactor, with the sign of switchFactor as its
// direction. Clamping at each end before turning round keeps a long frame from overshooting.
void GunSoldierController::Squash(float dt) {
    if (switchFactor > 0) {
        scaleFactor += SquashPerSecond * dt;
        if (scaleFactor > MaxScaleFactor) {
            scaleFactor = MaxScaleFactor;
            switchFactor = -1;
        }
    } else {
        scaleFactor -= SquashPerSecond * dt;
        if (scaleFactor < MinScaleFactor) {
            scaleFactor = MinScaleFactor;
            switchFactor = 1;
        }
    }
    if (characterTrans) characterTrans->localScale = glm::vec3(scaleFactor);
}

engine::Routine GunSoldierController::CRTakeDamage(float damage) {
    // Overkill stops at zero: 30 health less 50 damage gives 0, not -20, and so takes the death
    // branch.
    CurrentHealth = std::clamp(CurrentHealth - damage, 0.0f, std::max(0.0f, HealthAmount()));
    ShowHealth();
    if (CurrentHealth > 0) {
        SetMaterial(whiteMaterial);
        co_await engine::WaitForSeconds(FlashSeconds);
        SetMaterial(normalMaterial);
        // Cleared only after the flash, which makes FlashSeconds the shortest gap between two hits
        // that count.
        IsTakingDamage = false;
        co_return;
    }
    // Death: IsTakingDamage stays set until the next life, so the dead take no further hits.
    SetMaterial(normalMaterial);
    PlayBattleSound([](SoundManager& sound) { return sound.FighterExploded(); });
    // The explosion is centred on the body mesh, or on the soldier's own position if it has none.
    glm::vec3 center = bodyMeshRenderer ? bodyMeshRenderer->GetTransform().Position() : Position();
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateSoldierExplodeEffect(center);
    ReportDeath();
}

}  // namespace Varnholt
