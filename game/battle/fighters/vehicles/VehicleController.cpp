/*
 * Runs the life of a vehicle: OnInit resets it, AttackTarget starts one routine that searches for
 * foes, and each frame that routine either attacks a target in range or drives towards one out of
 * range. Subclasses supply the stats, the shot and its effects, and may replace the range test,
 * aim or driving. Attack and Drive share the countdowns and the obstacle switch, so a change in
 * one affects the other. OnInit must come before AttackTarget, as it loads the stats and clears
 * the flags that both the attack and the damage code check.
 */
#include "battle/fighters/vehicles/VehicleController.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleSound.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/weapons/RocketBulletController.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/Utilities.h"

namespace Varnholt {

namespace {
constexpr float ZeroLength = 1e-5f;
}

// The floor is applied before the lead is taken off, in the same order as in Fire; the two must
// stay in step.
float VehicleController::ShotInterval(int perMinute) {
    return std::max(Utilities::CalculateRateOfFire(perMinute), MinShotSeconds) - ShotLeadSeconds;
}

int VehicleController::SavedLevel() const {
    return PlayerDataHandler::GetFighterLevel(fighterName);
}

// Without a battle manager the speed is 0 and the vehicle stands. A side speed of 8 with a factor
// of 0.5 gives 4.
float VehicleController::SideSpeed() const {
    IngameManager* flow = IngameManager::Instance();
    if (!flow) return 0;
    return (IsEnemy() ? flow->EnemyFighterSpeed() : flow->PlayerFighterSpeed()) * speedFactor;
}

void VehicleController::OnInit() {
    BeginLife();
    movementSpeed = SideSpeed();
    // The result is not needed here, since the subclasses in these files store a default record on
    // failure. Loading must come before the health is set, because HealthAmount reads the loaded
    // stats.
    LoadParams();
    CurrentHealth = HealthAmount();
    if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
    if (characterController) characterController->SetEnabled(true);
    // Drops the path of the previous life, so the vehicle cannot head for its old corners.
    navMeshPath = engine::NavMeshPath();
    ShowHealth();
    IsTakingDamage = false;
    IsAttacked = false;
    movementY = 0;
    shotCount = 0;
    lastMuzzle = nullptr;
    SetFlashMaterial(normalMaterial);
    // Comes last, so a subclass finds the stats, materials and counters already reset.
    OnInitExtras();
}

// The flag allows one routine per life. A second one would take the frame time off the shared
// countdowns twice per frame and so double the rate of fire.
void VehicleController::AttackTarget() {
    if (IsAttacked) return;
    IsAttacked = true;
    StartRoutine(CRFindAndAttackTarget());
}

void VehicleController::OnTakeDamage(float damage) {
    // A pooled vehicle that is not in play (freed, or never brought in) takes nothing.
    if (IsTakingDamage || !Owner().ActiveInHierarchy()) return;
    // Set before the routine starts, because the routine clears it when the flash ends. Until then
    // further hits are dropped.
    IsTakingDamage = true;
    StartRoutine(CRTakeDamage(damage));
    PlayBattleSound([](SoundManager& sound) { return sound.FighterTakeDamage(); });
    // A hit that killed the vehicle has already switched it off: it starts nothing.
    if (!IsAttacked && IsEnemy() && Owner().ActiveInHierarchy()) AttackTarget();
}

void VehicleController::OnReceiveHealth(float amount) {
    // With full health 100, healing 20 at 90 gives 100. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    CurrentHealth = std::clamp(CurrentHealth + amount, 0.0f, std::max(0.0f, HealthAmount()));
    ShowHealth();
}

// Stops the driving motion only; searching, turning and firing go on. Switching back on reads the
// side's speed afresh.
void VehicleController::ActiveMovement(bool active) {
    movementSpeed = active ? SideSpeed() : 0;
}

void VehicleController::ShowHealth() {
    if (!healthSlider) return;
    float full = HealthAmount();
    // A full health of 0 shows an empty bar instead of dividing by zero.
    healthSlider->fillAmount = full > 0 ? CurrentHealth / full : 0.0f;
}

// Measures the straight line, height included; the drone replaces this with a distance across the
// ground.
bool VehicleController::InRange(const glm::vec3& target) const {
    return glm::distance(Position(), target) <= RangeAmount();
}

// Taking the vehicle's own height keeps the turn level, so the body does not tilt towards higher
// or lower targets.
glm::vec3 VehicleController::TurnPoint(const glm::vec3& target) const {
    return {target.x, Position().y, target.z};
}

// Aims at a fixed height of 10 above the target's ground position, whatever the target's own
// height; the drone and the tank aim by the target's height instead.
glm::vec3 VehicleController::AimPoint(const glm::vec3& target) const {
    return {target.x, 10.0f, target.z};
}

void VehicleController::Turn(const glm::vec3& direction, float dt) {
    bodyTurn.Turn(GetTransform(), direction, rotateSpeed, dt);
}

// Swings the aim back towards the body's forward direction while driving. If the rate times dt is
// 0.25 it goes a quarter of the way, and the clamp stops a long frame from overshooting. Opposite
// directions can cancel out to nearly zero, and then the rotation is kept.
void VehicleController::FollowAim(float dt) {
    if (!aimParent) return;
    glm::vec3 forward =
        glm::mix(aimParent->Forward(), GetTransform().Forward(), std::clamp(AimFollowRate * dt, 0.0f, 1.0f));
    float length = glm::length(forward);
    if (length > ZeroLength) aimParent->SetRotation(engine::LookRotation(forward / length));
}

engine::Routine VehicleController::CRFindAndAttackTarget() {
    // Starting at zero makes the first shot and the first path due at once.
    fireRateCount = 0;
    findTargetRate = 0;
    findPathRate = 0;
    bool first = true;
    for (;;) {
        float dt = engine::Time::DeltaTime();
        OnRoutineFrame(first, dt);
        // The shot counter runs while driving too: a vehicle reaching range fires at once when due.
        fireRateCount -= dt;
        findTargetRate -= dt;
        // The first step searches whatever its frame time (a routine started outside a frame, or
        // in a paused one, has none).
        if (findTargetRate < 0 || first) {
            findTargetRate = FindTargetSeconds;
            PoolManager* pool = PoolManager::Instance();
            targetController =
                pool ? pool->FindClosestTarget(Position(), fighterType, GetFighterID()) : nullptr;
        }
        first = false;
        // Without a target the vehicle neither drives nor fires, while the countdowns keep
        // running.
        if (FighterController* target = Target()) {
            if (InRange(target->Position()))
                Attack(*target, dt);
            else
                Drive(*target, dt);
        }
        co_await engine::NextFrame();
    }
}

// Turns and aims before firing, so the shot leaves along this frame's aim. The obstacle is on
// while the vehicle stands; Drive switches it off before asking for a path.
void VehicleController::Attack(FighterController& target, float dt) {
    if (navMeshObstacle && !navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(true);
    glm::vec3 targetPos = target.Position();
    Turn(TurnPoint(targetPos) - Position(), dt);
    if (aimParent) aimParent->LookAt(AimPoint(targetPos));
    OnAttackFrame(dt);
    if (fireRateCount <= 0) Fire(target);
}

void VehicleController::Fire(FighterController& target) {
    PlayAttackSound();
    // Sets the countdown afresh instead of adding to it, so a vehicle that drove for several
    // seconds with a shot due fires one shot on arrival, not a burst.
    fireRateCount = std::max(Utilities::CalculateRateOfFire(PerMinute()), MinShotSeconds);
    Shoot(target);
    shotCount++;
    fireRateCount -= ShotLeadSeconds;
}

void VehicleController::Drive(FighterController& target, float dt) {
    if (navMeshObstacle && navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(false);
    findPathRate -= dt;
    if (findPathRate <= 0) {
        findPathRate = FindPathSeconds;
        OnRepath();
        // Clears the old corners first, so when no point near the target is found the vehicle
        // waits for the next refresh instead of following an outdated path.
        navMeshPath.ClearCorners();
        if (engine::NavMesh::SamplePosition(target.Position(), NavSampleDistance, navMeshHit))
            engine::NavMesh::CalculatePath(Position(), navMeshHit.position, navMeshPath);
    }
    // The vehicle heads for the second corner, so a path with fewer than two gives it nowhere to
    // go.
    if (navMeshPath.corners.size() <= 1) return;
    const glm::vec3& corner = navMeshPath.corners[1];
    glm::vec3 own = Position();
    Turn(glm::vec3(corner.x, own.y, corner.z) - own, dt);
    if (WayIsClear() && characterController) {
        // The fall builds up by 1 per second and is then scaled by movementSpeed: after half a
        // second in the air at speed 4, the vehicle sinks 2 units per second. Touching the ground
        // resets it.
        movementY = characterController->IsGrounded() ? 0.0f : movementY - dt;
        glm::vec3 forward = GetTransform().Forward();
        // Moves along its own forward direction, not straight at the corner, so the vehicle curves
        // into a new heading as it turns.
        characterController->Move(glm::vec3(forward.x, movementY, forward.z) * movementSpeed * dt);
    }
    FollowAim(dt);
}

void VehicleController::LaunchRocket(RocketBulletType type, engine::ParticleSystem* muzzle,
                                     FighterController& target, float damage, float radius) {
    PoolManager* pool = PoolManager::Instance();
    // Checked before a rocket is requested, so a missing muzzle does not take one from the pool.
    if (!muzzle || !pool) return;
    RocketBulletController* rocket = pool->GetRocketBulletController(type);
    if (!rocket) return;
    const engine::Transform& muzzleTrans = muzzle->GetTransform();
    engine::Transform& rocketTrans = rocket->GetTransform();
    // The rocket is placed before it is activated, so it does not become active at its previous
    // position.
    rocketTrans.SetPosition(muzzleTrans.Position());
    rocketTrans.SetRotation(muzzleTrans.Rotation());
    rocket->Owner().SetActive(true);
    rocket->OnInit(Side(), &target.GetTransform(), damage, radius);
    lastMuzzle = muzzle;
}

void VehicleController::FireBullet(engine::ParticleSystem* muzzle, float accuracy, float damage) {
    GunController::FireBullet(muzzle, accuracy, Side(), damage);
    if (muzzle) lastMuzzle = muzzle;
}

// Holds the pose by reference across the wait, so callers must pass one that outlives the routine,
// such as a member of the vehicle.
engine::Routine VehicleController::CRPlayFiringEffect(engine::ParticleSystem* muzzle,
                                                      engine::Transform* recoiler, GunRestPose& pose) {
    if (muzzle) muzzle->Play();
    pose.Kick(recoiler, RecoilDistance);
    co_await engine::WaitForSeconds(RecoilSeconds);
    pose.Restore(recoiler);
}

engine::Routine VehicleController::CRTakeDamage(float damage) {
    // Damage of 50 at health 30 leaves 0, not -20, and so takes the death branch below.
    CurrentHealth = std::clamp(CurrentHealth - damage, 0.0f, std::max(0.0f, HealthAmount()));
    ShowHealth();
    if (CurrentHealth > 0) {
        SetFlashMaterial(whiteMaterial);
        co_await engine::WaitForSeconds(FlashSeconds);
        SetFlashMaterial(normalMaterial);
        IsTakingDamage = false;
        co_return;
    }
    // IsTakingDamage stays set until the next life, so the wreck takes no further hits.
    SetFlashMaterial(normalMaterial);
    // No wait may be added on this path: OnTakeDamage checks right after starting the routine
    // whether the vehicle is still active, and would otherwise start an attack for a destroyed
    // enemy.
    PlayBattleSound([](SoundManager& sound) { return sound.FighterExploded(); });
    // The explosion is centred on the visible body, or on the vehicle's position when there is no
    // body renderer.
    CreateExplodeEffect(bodyMeshRenderer ? bodyMeshRenderer->GetTransform().Position() : Position());
    ReportDeath();
}

}  // namespace Varnholt
