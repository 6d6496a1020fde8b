/*
 * Launches rockets from the left and right muzzles in turn, while a single launcher part takes the
 * recoil for both. OnInitExtras gives the first turn to the left and brings the launcher back to
 * rest, and Shoot then flips launcherTurn at each launch.
 */
#include "battle/fighters/vehicles/RocketVehicleController.h"

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

// Only reports the gap: Shoot and the firing effect cope with a missing muzzle on either side.
void RocketVehicleController::Awake() {
    if (!leftMuzzleEffect || !rightMuzzleEffect)
        engine::Debug::LogError("Rocket launcher '" + Owner().Name() +
                                "' lacks a muzzle; its turns at that side launch nothing");
}

bool RocketVehicleController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetRocketVehicleParams(fighterName)
                            : Utilities::GetRocketVehicleParams(fighterName, SavedLevel());
    // The default record replaces the old stats when loading fails; OnInit goes on with it.
    rocketParams = loaded.value_or(RocketVehicleParams());
    return loaded.has_value();
}

void RocketVehicleController::OnInitExtras() {
    launcherTurn = 0;
    launcherPose.Restore(launcherTrans);
}

void RocketVehicleController::PlayAttackSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.RocketVehicleAttack(); });
}

void RocketVehicleController::Shoot(FighterController& target) {
    engine::ParticleSystem* muzzle = nullptr;
    // The turn passes on before the launch and whatever its outcome, so a side without a muzzle
    // costs its own turn and the other side still fires at the next one.
    if (launcherTurn == 0) {
        launcherTurn = 1;
        muzzle = leftMuzzleEffect;
    } else {
        launcherTurn = 0;
        muzzle = rightMuzzleEffect;
    }
    LaunchRocket(RocketBulletType::Rocket_Vehicle_Bullet, muzzle, target, rocketParams.DamageAmount(),
                 rocketParams.DamageRadius());
    // The routine below plays the left effect, so the right one is started here; together they
    // flash both sides whichever launched.
    if (rightMuzzleEffect) rightMuzzleEffect->Play();
    StartRoutine(CRPlayFiringEffect(leftMuzzleEffect, launcherTrans, launcherPose));
}

void RocketVehicleController::SetFlashMaterial(const engine::Material& material) {
    for (engine::MeshRenderer* renderer : {bodyMeshRenderer, launcherMeshRenderer})
        if (renderer) renderer->material = material;
}

void RocketVehicleController::CreateExplodeEffect(glm::vec3 center) {
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateRocketExplodeEffect(center);
}

}  // namespace Varnholt
