/*
 * Flies the drone by moving its transform directly, replacing the base vehicle's driving, range
 * test and aim. OnInitExtras lifts it once per life; after that Bob sets the height and keeps its
 * last offset in bobOffset, so that the hover base can be worked back from the position. The base
 * class's routine calls OnRoutineFrame each frame, then either Drive or the attack step, and Bob
 * runs from both.
 */
#include "battle/fighters/vehicles/DroneVehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

namespace {
constexpr float ZeroLength = 1e-5f;
}

bool DroneVehicleController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetDroneVehicleParams(fighterName)
                            : Utilities::GetDroneVehicleParams(fighterName, SavedLevel());
    // A failed load still overwrites the record with a default one, so no stats of an earlier life
    // remain.
    droneParams = loaded.value_or(DroneVehicleParams());
    return loaded.has_value();
}

// The lift is added to the present height, so the drone must be placed before each OnInit: placed
// at 0 it starts at 7. The offset is cleared first, which makes the lifted height the new hover
// base.
void DroneVehicleController::OnInitExtras() {
    weaponPose.Restore(weaponTrans);
    bobOffset = 0;
    glm::vec3 position = Position();
    position.y = std::max(position.y + HoverHeight, MinFlyingHeight);
    GetTransform().SetPosition(position);
}

void DroneVehicleController::PlayAttackSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.DroneVehicleAttack(); });
}

// The target is not used: the bullet leaves along the muzzle, which the attack step has already
// aimed.
void DroneVehicleController::Shoot(FighterController&) {
    FireBullet(muzzleEffect, droneParams.AccuracyAmount(), droneParams.DamageAmount());
    StartRoutine(CRPlayFiringEffect(muzzleEffect, weaponTrans, weaponPose));
}

void DroneVehicleController::SetFlashMaterial(const engine::Material& material) {
    for (engine::MeshRenderer* renderer : {bodyMeshRenderer, weaponMeshRenderer})
        if (renderer) renderer->material = material;
}

void DroneVehicleController::CreateExplodeEffect(glm::vec3 center) {
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateDroneExplodeEffect(center);
}

// Gives the target the drone's own height before measuring. A target on the ground 10 units away
// counts as 10 from a height of 7, where the straight line would be about 12.2.
bool DroneVehicleController::InRange(const glm::vec3& target) const {
    glm::vec3 own = Position();
    return glm::distance(own, glm::vec3(target.x, own.y, target.z)) <= RangeAmount();
}

// Raises the aim by 1 for targets lower than 1, so 0 becomes 1 while a target at 7 is aimed at as
// it is.
glm::vec3 DroneVehicleController::AimPoint(const glm::vec3& target) const {
    return {target.x, target.y < 1.0f ? target.y + 1.0f : target.y, target.z};
}

void DroneVehicleController::OnRoutineFrame(bool first, float dt) {
    // The rotors are still on the routine's first frame and in a paused game.
    if (first || dt <= 0) return;
    // With a fixed step of 0.02 seconds this is 6 degrees; rotors 1 and 3 turn one way, the others
    // the opposite way.
    float degrees = RotorDegreesPerStep * engine::Time::FixedDeltaTime();
    for (std::size_t i = 0; i < wingTrans.size(); i++) {
        if (!wingTrans[i]) continue;
        float sign = (i == 1 || i == 3) ? 1.0f : -1.0f;
        wingTrans[i]->localRotation =
            wingTrans[i]->localRotation * glm::angleAxis(glm::radians(sign * degrees), glm::vec3(0, 1, 0));
    }
}

void DroneVehicleController::Bob(float dt) {
    if (dt <= 0) return;
    glm::vec3 position = Position();
    // Taking off the last offset gives back the base. At height 7.3 with offset 0.3 the base is 7,
    // and with an amplitude of 0.45 the drone moves between 6.55 and 7.45.
    float base = position.y - bobOffset;
    float height = std::max(
        base + BobAmplitude() * std::sin(BobFrequency * static_cast<float>(engine::Time::ScaledTime())),
        MinFlyingHeight);
    // Stores the offset after the height limit was applied; the unlimited sine value would shift
    // the base whenever the limit takes hold.
    bobOffset = height - base;
    GetTransform().SetPosition({position.x, height, position.z});
}

void DroneVehicleController::Drive(FighterController& target, float dt) {
    if (navMeshObstacle && navMeshObstacle->Enabled()) navMeshObstacle->SetEnabled(false);
    findPathRate -= dt;
    if (findPathRate <= 0) {
        findPathRate = DronePathSeconds;
        navMeshPath.ClearCorners();
        glm::vec3 goal = target.Position();
        glm::vec3 own = Position();
        // Both ends are put at height 0, since the drone itself hovers well above the mesh. If no
        // goal point is found the path stays empty and the drone bobs in place until the next
        // refresh.
        if (engine::NavMesh::SamplePosition({goal.x, 0.0f, goal.z}, NavSampleDistance, navMeshHit) &&
            !engine::NavMesh::CalculatePath({own.x, 0.0f, own.z}, navMeshHit.position, navMeshPath)) {
            // Off the mesh: step onto its nearest point, keeping the height.
            engine::NavMeshHit ownHit;
            if (engine::NavMesh::SamplePosition({own.x, 0.0f, own.z}, NavSampleDistance, ownHit))
                GetTransform().SetPosition({ownHit.position.x, own.y, ownHit.position.z});
        }
    }
    if (navMeshPath.corners.size() <= 1) {
        Bob(dt);
        return;
    }
    const glm::vec3& corner = navMeshPath.corners[1];
    // Read here because the refresh above may have moved the drone.
    glm::vec3 own = Position();
    glm::vec3 toCorner(corner.x - own.x, 0.0f, corner.z - own.z);
    Turn(toCorner, dt);
    float length = glm::length(toCorner);
    glm::vec3 direction = length > ZeroLength ? toCorner / length : glm::vec3(0.0f);
    // When a fighter is ahead the drone neither advances nor bobs, but it has already turned and
    // its weapon still follows.
    if (!engine::Physics::CheckSphere(own + direction * BlockAhead, BlockRadius, fighterLayer)) {
        GetTransform().Translate(GetTransform().Forward() * movementSpeed * dt);
        Bob(dt);
    }
    FollowAim(dt);
}

}  // namespace Varnholt
