/*
 * Fires rockets from a row of launchers in rotation and adds a way check and a height correction
 * to the base vehicle's driving. Launchers, muzzles and recoil poses are matched by index, so the
 * lists must keep the same order. OnInitExtras restarts the rotation for each life, and Shoot
 * advances it after each launch.
 */
#include "battle/fighters/vehicles/NuclearVehicleController.h"

#include <algorithm>
#include <string>

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

void NuclearVehicleController::Awake() {
    if (muzzleEffects.size() < launcherTrans.size())
        engine::Debug::LogError("Nuclear launcher '" + Owner().Name() + "' has " +
                                std::to_string(launcherTrans.size()) + " launchers but " +
                                std::to_string(muzzleEffects.size()) +
                                " muzzles; the launchers without one are left out");
    if (launcherMeshRenderers.size() < launcherTrans.size())
        engine::Debug::LogWarning("Nuclear launcher '" + Owner().Name() +
                                  "' has fewer launcher renderers than launchers; the others do not flash");
    launcherPoses.resize(launcherTrans.size());
}

// Every index used by Shoot is below this count, so it is valid in both lists: 4 launchers with 3
// muzzles give 3, fired in the order 0, 1, 2, 0.
int NuclearVehicleController::LauncherCount() const {
    return static_cast<int>(std::min(launcherTrans.size(), muzzleEffects.size()));
}

bool NuclearVehicleController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetNuclearVehicleParams(fighterName)
                            : Utilities::GetNuclearVehicleParams(fighterName, SavedLevel());
    // The default record replaces the old stats when loading fails; OnInit goes on with it.
    nuclearParams = loaded.value_or(NuclearVehicleParams());
    return loaded.has_value();
}

void NuclearVehicleController::OnInitExtras() {
    launcherIndex = 0;
    // Running firing effects hold references into this vector, so the launcher list must not grow
    // while a launcher is kicked back. Resizing to the same size moves nothing.
    launcherPoses.resize(launcherTrans.size());
    for (std::size_t i = 0; i < launcherTrans.size(); i++) launcherPoses[i].Restore(launcherTrans[i]);
}

void NuclearVehicleController::PlayAttackSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.NuclearVehicleAttack(); });
}

void NuclearVehicleController::Shoot(FighterController& target) {
    int count = LauncherCount();
    // Must come before the remainder below, which would otherwise divide by zero.
    if (count == 0) return;
    int i = launcherIndex % count;
    LaunchRocket(RocketBulletType::Nuclear_Vehicle_Bullet, muzzleEffects[i], target,
                 nuclearParams.DamageAmount(), nuclearParams.DamageRadius());
    // The same index picks the muzzle, the launcher and its pose, so each launcher recoils and
    // returns on its own.
    StartRoutine(CRPlayFiringEffect(muzzleEffects[i], launcherTrans[i], launcherPoses[i]));
    launcherIndex = (i + 1) % count;
}

void NuclearVehicleController::SetFlashMaterial(const engine::Material& material) {
    if (bodyMeshRenderer) bodyMeshRenderer->material = material;
    // A launcher without a renderer is skipped and simply keeps its look during a flash.
    for (engine::MeshRenderer* renderer : launcherMeshRenderers)
        if (renderer) renderer->material = material;
}

void NuclearVehicleController::CreateExplodeEffect(glm::vec3 center) {
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateNuclearExplodeEffect(center);
}

// The probe sphere has radius 1 and its centre is 6 units ahead, so it covers the stretch from 5
// to 7 units along the vehicle's forward direction.
bool NuclearVehicleController::WayIsClear() const {
    glm::vec3 ahead = Position() + GetTransform().Forward() * BlockAhead;
    return !engine::Physics::CheckSphere(ahead, BlockRadius, playerFighterLayer);
}

// Drive calls this just before it computes the path, so the path starts from the corrected
// position. A vehicle at height 1 or below is left alone.
void NuclearVehicleController::OnRepath() {
    glm::vec3 position = Position();
    if (position.y > MaxGroundHeight) GetTransform().SetPosition({position.x, 0.0f, position.z});
}

}  // namespace Varnholt
