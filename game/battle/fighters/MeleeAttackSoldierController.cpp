/*
 * Runs a melee soldier through four routines: a ground check, a loop that seeks and walks, a
 * strike and the taking of damage. OnInit resets the state of the last life and starts the ground
 * check; AttackTarget then starts the loop, which walks a navmesh path to the closest foe and
 * launches a strike once in reach. The routines share flags instead of calling each other:
 * isAttacking keeps strikes from overlapping, IsTakingDamage does so for hits, and dying halts the
 * loop. OnInit has to come before AttackTarget, because it clears those flags.
 */
#include "battle/fighters/MeleeAttackSoldierController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "battle/BattleSound.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

namespace {

// A flat direction no longer than this counts as none, which avoids dividing by a length near
// zero.
constexpr float ZeroLength = 1e-5f;
constexpr const char* MoverName = "CharacterController";

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Point(const glm::vec3& value) {
    std::ostringstream out;
    out << '(' << value.x << ", " << value.y << ", " << value.z << ')';
    return out.str();
}

bool Solid(const engine::Collider& collider) {
    return collider.Enabled() && !collider.IsTrigger();
}

// How far the collider reaches out sideways from its object's pivot; false for a kind of collider
// it does not know.
bool ReachOf(const engine::GameObject& object, const engine::Collider& collider, float& reach) {
    glm::vec3 scale = object.GetTransform().LossyScale();
    float sideways = std::max(std::fabs(scale.x), std::fabs(scale.z));
    // The offset of the collider's centre is added in full, as if it pointed straight at the other
    // body. A capsule of radius 0.4 with its centre 0.1 off the pivot, at scale 1.5, reaches 0.6 +
    // 0.15 = 0.75. A box counts half its diagonal, so its corners are covered.
    glm::vec2 offset(collider.Center().x * scale.x, collider.Center().z * scale.z);
    float shift = glm::length(offset);
    if (const auto* mover = dynamic_cast<const engine::CharacterController*>(&collider))
        reach = mover->Radius() * sideways + shift;
    else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        reach = sphere->Radius() * std::max(sideways, std::fabs(scale.y)) + shift;
    else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider))
        reach = capsule->Radius() * sideways + shift;
    else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        reach = 0.5f * glm::length(glm::vec2(box->Size().x * scale.x, box->Size().z * scale.z)) + shift;
    else
        return false;
    return true;
}

// How far the first solid collider on the object reaches out sideways from its pivot. The first
// collider is nearly always that one: the object's kept lookup finds it without a cast per component.
float BodyRadius(const engine::GameObject& object) {
    float reach = 0.0f;
    if (const auto* first = object.GetComponent<engine::Collider>(); first && Solid(*first))
        if (ReachOf(object, *first, reach)) return reach;
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (collider && Solid(*collider) && ReachOf(object, *collider, reach)) return reach;
    }
    // Without a solid collider the body counts as a point at its pivot.
    return 0.0f;
}

}  // namespace

bool MeleeAttackSoldierController::InReach(const FighterController& target) const {
    float distance = glm::distance(Position(), target.Position());
    if (distance <= Reach()) return true;
    // Two bodies that touch cannot come closer, so contact counts even when the weapon's reach is
    // shorter than the gap between pivots. With radii of 0.4 and 2.0 the soldier may strike from
    // 2.4 plus the margin. The radii are looked up only when the cheaper test has failed.
    return distance <= BodyRadius(Owner()) + BodyRadius(target.Owner()) + ContactMargin;
}

const std::string& MeleeAttackSoldierController::Name() const {
    return Owner().Name();
}

// Without a level flow the speed is 0, and the soldier then stays in place because its whole
// motion is multiplied by it.
float MeleeAttackSoldierController::SideSpeed() const {
    IngameManager* flow = IngameManager::Instance();
    if (!flow) return 0;
    return IsEnemy() ? flow->EnemyFighterSpeed() : flow->PlayerFighterSpeed();
}

// Only the player's soldiers depend on a saved level. When the load fails, default parameters
// replace those of the last life and the result is false.
bool MeleeAttackSoldierController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetMeleeAttackSoldierParams(fighterName)
                            : Utilities::GetMeleeAttackSoldierParams(
                                  fighterName, PlayerDataHandler::GetFighterLevel(fighterName));
    soldierParams = loaded.value_or(MeleeAttackSoldierParams());
    return loaded.has_value();
}

FighterController* MeleeAttackSoldierController::FindTarget() const {
    PoolManager* pool = PoolManager::Instance();
    return pool ? pool->FindClosestTarget(Position(), fighterType, FighterID::Melee_Soldier) : nullptr;
}

// 45 of 60 health gives 0.75; a full health of zero gives an empty bar instead of a division by
// zero.
void MeleeAttackSoldierController::ShowHealth() {
    if (!healthSlider) return;
    float full = HealthAmount();
    healthSlider->fillAmount = full > 0 ? CurrentHealth / full : 0.0f;
}

void MeleeAttackSoldierController::Turn(const glm::vec3& direction, float dt) {
    bodyTurn.Turn(GetTransform(), direction, rotateSpeed, dt);
}

// True once per life for each kind of line, since OnInit clears the marks. It keeps conditions
// that return every frame or every check from flooding the log.
bool MeleeAttackSoldierController::FirstTime(RepeatedLine line) {
    bool& logged = repeatedLinesLogged[static_cast<int>(line)];
    if (logged) return false;
    logged = true;
    return true;
}

void MeleeAttackSoldierController::OnInit() {
    // Comes first, so handles taken on the previous life are stale before any state changes.
    BeginLife();
    repeatedLinesLogged = {};
    engine::Debug::Log(Name() + " 初始化");
    movementSpeed = SideSpeed();
    LoadParams();
    CurrentHealth = HealthAmount();
    // A soldier that died while standing to fight left its obstacle on.
    if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
    ForceGroundPosition();
    // Needed after the grounding, which puts the mover back as it found it and so leaves a
    // switched-off one off.
    if (characterController) characterController->SetEnabled(true);
    navMeshPath = engine::NavMeshPath();
    if (healthSlider) healthSlider->fillAmount = 1;
    IsTakingDamage = false;
    IsAttacked = false;
    isAttacking = false;
    dying = false;
    strikeCount = 0;
    targetController.Reset();
    if (characterAnimator) {
        characterAnimator->Rebind();
        characterAnimator->Evaluate(0);
        characterAnimator->Play(StandState);
    }
    // A reused instance may still hold the check of its last life; two of them would count the air
    // time separately and both move the soldier.
    StopRoutine(groundCheck);
    groundCheck = StartRoutine(GroundCheckRoutine());
    if (characterController && !characterController->Enabled()) {
        if (FirstTime(RepeatedLine::MoverOffAtInit))
            engine::Debug::LogWarning(Name() + " 初始化后" + MoverName + "未启用，正在激活");
        characterController->SetEnabled(true);
    }
}

void MeleeAttackSoldierController::ForceGroundPosition() {
    ForceGroundPosition(true);
}

void MeleeAttackSoldierController::ForceGroundPosition(bool logIt) {
    engine::CharacterController* mover = characterController;
    bool moverWasOn = mover && mover->Enabled();
    // Off for the probe, so the ray does not stop at the soldier's own capsule.
    if (moverWasOn) mover->SetEnabled(false);
    glm::vec3 position = Position();
    engine::RaycastHit hit;
    // The ray starts above the pivot, so ground that the soldier has sunk a little into is still
    // found.
    if (engine::Physics::Raycast(position + glm::vec3(0.0f, ProbeAbove, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                 hit, ProbeLength)) {
        // The capsule's foot on the ground, wherever the template puts the mover's centre.
        float footOffset = mover ? mover->Height() * 0.5f - mover->Center().y : 0.5f;
        position = glm::vec3(position.x, hit.point.y + footOffset, position.z);
        GetTransform().SetPosition(position);
        if (logIt) engine::Debug::Log(Name() + " 位置已校正到地面: " + Point(position));
    } else {
        // With no ground below, the soldier is only ever raised to the safe height, never lowered.
        position.y = std::max(position.y, SafeHeight);
        GetTransform().SetPosition(position);
        if (logIt) engine::Debug::Log(Name() + " 未检测到地面，设置安全高度: " + Point(position));
    }
    // A mover that the caller had switched off stays off.
    if (moverWasOn) mover->SetEnabled(true);
}

void MeleeAttackSoldierController::AttackTarget() {
    engine::Debug::Log(Name() + " 开始攻击目标");
    // One loop per life: OnInit clears the flag, and a second call would add another loop moving
    // the same soldier.
    if (IsAttacked) return;
    ForceGroundPosition();
    IsAttacked = true;
    StartRoutine(CRFindAndAttackTarget());
}

void MeleeAttackSoldierController::OnTakeDamage(float damage) {
    // Every bullet that hits a dying soldier would repeat the same line; the first one says it.
    if (!dying || FirstTime(RepeatedLine::HitWhileDying))
        engine::Debug::Log(Name() + " 受到伤害: " + Number(damage) +
                           ", 当前生命值: " + Number(CurrentHealth));
    // The dying and the freed take nothing: a second death can never start.
    if (IsTakingDamage || dying || !Owner().ActiveInHierarchy()) return;
    // Raised before the routine starts, so hits that come in before this one is settled are
    // dropped.
    IsTakingDamage = true;
    StartRoutine(CRTakeDamage(damage));
}

void MeleeAttackSoldierController::OnReceiveHealth(float amount) {
    // The dying stay dead: a healing zone does not refill a soldier whose death is under way.
    if (dying) return;
    // Healing stops at full health: 50 of 60 plus 20 gives 60.
    CurrentHealth = std::min(CurrentHealth + amount, HealthAmount());
    ShowHealth();
}

void MeleeAttackSoldierController::ActiveMovement(bool active) {
    if (characterController) characterController->SetEnabled(active);
}

engine::Routine MeleeAttackSoldierController::GroundCheckRoutine() {
    wasInAir = false;
    airTime = 0;
    co_await engine::NextFrame();
    for (;;) {
        co_await engine::WaitForSeconds(GroundCheckSeconds);
        engine::CharacterController* mover = characterController;
        if (!mover || !mover->Enabled()) continue;
        if (!mover->IsGrounded()) {
            wasInAir = true;
            airTime += GroundCheckSeconds;
            // The air time grows by a whole check interval each time and has to exceed the limit,
            // not just meet it. During a strike the soldier is left alone, as the strike does its
            // own grounding at the end.
            if (airTime > MaxAirSeconds && !isAttacking) {
                // A soldier standing still is never grounded by the mover, so this comes back every
                // check: said once a life, with the position it was put at.
                const bool first = FirstTime(RepeatedLine::Regrounded);
                if (first) engine::Debug::Log(Name() + " 检测到在空中停留过久，强制贴合地面");
                ForceGroundPosition(first);
                mover->SetEnabled(true);
                airTime = 0;
            }
        } else if (wasInAir) {
            wasInAir = false;
            airTime = 0;
        }
    }
}

engine::Routine MeleeAttackSoldierController::CRFindAndAttackTarget() {
    // Timers at zero are due as soon as the loop runs, so the first target check and the first
    // path do not wait out an interval.
    lastTargetCheckTime = 0;
    findTargetRate = 0;
    findPathRate = 0;
    scaleFactor = 1;
    switchFactor = 1;
    co_await engine::NextFrame();

    targetController = FindTarget();
    FighterController* first = targetController.Get();
    engine::Debug::Log(Name() +
                       " 初始目标查找结果: " + (first ? first->Owner().Name() : std::string("未找到")));

    // The wait for the next frame stands in the loop's step, so each continue below still passes
    // through it. Moved into the body, an early continue would spin without ever giving the frame
    // back.
    for (;; co_await engine::NextFrame()) {
        // A dying soldier stands: no strike, no walk, until its death is reported.
        if (dying) continue;
        float dt = engine::Time::DeltaTime();

        lastTargetCheckTime -= dt;
        // The handle is empty once the target died, was freed or came back as another fighter.
        if (lastTargetCheckTime <= 0 || !targetController) {
            // A lost target makes the search due at once. While there is no foe at all, this
            // repeats and the search runs every frame.
            findTargetRate = 0;
            lastTargetCheckTime = TargetCheckInterval;
        }
        findTargetRate -= dt;
        if (findTargetRate < 0) {
            findTargetRate = FindTargetSeconds;
            if (!targetController) {
                targetController = FindTarget();
            } else if (FighterController* candidate = FindTarget()) {
                // Not null here: the handle was tested just above, and nothing has suspended the
                // routine since.
                FighterController* current = targetController.Get();
                // The new foe must be closer than SwitchFactor times the current distance, so a
                // factor below 1 keeps the soldier from flipping between two foes about equally
                // far away.
                if (glm::distance(Position(), candidate->Position()) <
                    SwitchFactor * glm::distance(Position(), current->Position()))
                    targetController = candidate;
            }
        }
        FighterController* target = targetController.Get();
        if (!target) continue;

        glm::vec3 own = Position();
        glm::vec3 targetPos = target->Position();
        if (InReach(*target)) {
            if (navMeshObstacle && !navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(true);
            Turn(targetPos - own, dt);
            // The strike runs as its own routine, so this loop goes on turning the soldier towards
            // its foe while the blow is under way.
            if (!isAttacking) StartRoutine(PerformMeleeAttack());
            // Walking may have left the body stretched; it stands at its normal size to fight.
            if (scaleFactor != 1) {
                scaleFactor = 1;
                switchFactor = 1;
                if (characterTrans) characterTrans->localScale = glm::vec3(1.0f);
            }
            continue;
        }

        // Switched off before the path is asked for, so the soldier's own obstacle has no part in
        // it.
        if (navMeshObstacle && navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(false);
        findPathRate -= dt;
        if (findPathRate <= 0) {
            findPathRate = FindPathSeconds;
            // Cleared first, so that when no navmesh point lies near the target the old path is
            // not followed; the soldier then waits for the next attempt.
            navMeshPath.ClearCorners();
            if (engine::NavMesh::SamplePosition(targetPos, NavSampleDistance, navMeshHit))
                engine::NavMesh::CalculatePath(own, navMeshHit.position, navMeshPath);
        }
        if (navMeshPath.corners.size() < 2) continue;

        // Corner 0 is where the path starts, so corner 1 is the next point to walk to. Later
        // corners are not stepped through: the path is worked out afresh every FindPathSeconds.
        const glm::vec3& corner = navMeshPath.corners[1];
        glm::vec3 flat(corner.x - own.x, 0.0f, corner.z - own.z);
        float length = glm::length(flat);
        moveDirection = length > ZeroLength ? flat / length : glm::vec3(0.0f);
        engine::CharacterController* mover = characterController;
        // On the ground the fall speed is set back, otherwise gravity would pile up with every
        // frame of walking and the soldier would drop off the first ledge at great speed.
        if (mover && mover->Enabled() && mover->IsGrounded() && movementY < 0) movementY = GroundedFallSpeed;
        movementY += engine::Physics::Gravity().y * dt;
        // The speed scales the vertical part too: a direction along x with movementY at -2, a
        // speed of 3 and a dt of 0.02 gives (0.06, -0.12, 0).
        motion = glm::vec3(moveDirection.x, movementY, moveDirection.z) * movementSpeed * dt;

        if (!mover) {
            GetTransform().Translate(motion);
        } else if (mover->Enabled()) {
            mover->Move(motion);
        } else {
            if (FirstTime(RepeatedLine::MoverOffWalking))
                engine::Debug::LogWarning(Name() + " " + MoverName + "未启用，正在激活...");
            mover->SetEnabled(true);
            // The mover gets one frame to come on; if it is still off, the transform is moved
            // directly, so the soldier is not stuck.
            co_await engine::NextFrame();
            if (mover->Enabled()) {
                mover->Move(motion);
            } else {
                GetTransform().Translate(motion);
                engine::Debug::LogError(Name() + " 无法启用" + MoverName + "，使用简单移动");
            }
        }

        Turn(glm::vec3(moveDirection.x, 0.0f, moveDirection.z), dt);
        Squash(dt);
        moveDirection = glm::vec3(0.0f);
        motion = glm::vec3(0.0f);
    }
}

void MeleeAttackSoldierController::Squash(float dt) {
    // The height scale drifts by one unit per second, so 1.1 becomes 1.12 after 0.02 seconds. At
    // either end it is clamped and the direction turns, which makes the walking body bob.
    scaleFactor += switchFactor * dt;
    if (scaleFactor >= MaxScaleFactor) {
        scaleFactor = MaxScaleFactor;
        switchFactor = -1;
    } else if (scaleFactor <= 1) {
        scaleFactor = 1;
        switchFactor = 1;
    }
    if (characterTrans) characterTrans->localScale = glm::vec3(1.0f, scaleFactor, 1.0f);
}

// The soldier's own source is not the sound service's, but a player who turned the effects off
// must not hear its swings either.
void MeleeAttackSoldierController::PlayOwnSound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!audioSource || !clip) return;
    // Set at every sound, so a changed setting counts from the next swing.
    audioSource->SetMute(BattleEffectsMuted());
    audioSource->PlayOneShot(clip);
}

engine::Routine MeleeAttackSoldierController::PerformMeleeAttack() {
    isAttacking = true;
    strikeCount++;
    // Held by reference across the waits below, so the animation names must not change during a
    // strike.
    const std::string& state = attackAnimations[engine::Random::Range(0, 3)];
    if (characterAnimator) characterAnimator->Play(state);
    engine::Debug::Log(Name() + " 播放攻击动画: " + state);
    PlayOwnSound(attackSound);
    co_await engine::WaitForSeconds(StrikeHitSeconds);

    // The damage lands wherever the foes are now.
    glm::vec3 center = attackHitPoint ? attackHitPoint->Position() : Position();
    engine::Physics::OverlapSphere(center, attackRadius, hits, engine::Physics::AllLayers);
    bool struck = false;
    for (engine::Collider* hit : hits) {
        // The collider may sit on a child of the fighter, so the controller is looked for upwards.
        // Scenery, the soldier itself and its own side are then passed over.
        FighterController* foe = hit->Owner().GetComponentInParent<FighterController>();
        if (!foe || foe == this || foe->FighterType() == fighterType) continue;
        engine::Debug::Log(Name() + " 对 " + foe->Owner().Name() +
                           " 造成伤害: " + Number(soldierParams.DamageAmount()));
        foe->OnTakeDamage(soldierParams.DamageAmount());
        struck = true;
    }
    // One sound per strike, however many foes it hit.
    if (struck) PlayOwnSound(hitSound);
    co_await engine::WaitForSeconds(StrikeRestSeconds);

    // An animation still short of 95 percent gets one extra wait, not a wait until its end; a
    // soldier whose state has changed, for instance to dying, gets none.
    if (characterAnimator && characterAnimator->CurrentStateName() == state &&
        characterAnimator->NormalizedTime() < 0.95f)
        co_await engine::WaitForSeconds(StrikeExtraSeconds);

    engine::CharacterController* mover = characterController;
    if (mover && (!mover->Enabled() || !mover->IsGrounded())) {
        engine::Debug::Log(Name() + " 攻击后回到地面");
        if (characterAnimator) characterAnimator->Play(StandState);
        bool moverWasOn = mover->Enabled();
        // Switched off here, so ForceGroundPosition leaves it off and the line after it decides
        // whether it comes back.
        mover->SetEnabled(false);
        ForceGroundPosition();
        if (moverWasOn) mover->SetEnabled(true);
        engine::Debug::Log(Name() + " 位置已重置: " + Point(Position()));
    }
    // Cleared only after the rest, so the waits above set the shortest time between two strikes.
    isAttacking = false;
}

engine::Routine MeleeAttackSoldierController::CRTakeDamage(float damage) {
    CurrentHealth -= damage;
    // Damage equal to the remaining health kills: 60 less 60 is 0, which is not above zero.
    if (CurrentHealth > 0) {
        ShowHealth();
        IsTakingDamage = false;
        co_return;
    }
    CurrentHealth = 0;
    // From here until the report the object stays active for its death animation, while the flag
    // stops walking, new strikes, healing and further damage.
    dying = true;
    if (healthSlider) healthSlider->fillAmount = 0;
    if (characterAnimator) characterAnimator->Play(DieState);
    co_await engine::WaitForSeconds(DeathSeconds);
    if (IngameManager::Instance())
        PlayBattleSound([](SoundManager& sound) { return sound.FighterExploded(); });
    // Copied before the report, so the last log line does not need the object after it has been
    // handed back.
    std::string name = Name();
    ReportDeath();
    engine::Debug::Log(name + " 即将被Destroy");
    // IsTakingDamage stays set until the next life: hits on the freed soldier are dropped.
}

}  // namespace Varnholt
