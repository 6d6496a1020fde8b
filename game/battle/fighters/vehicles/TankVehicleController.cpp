/*
 * Supplies the tank's stats, sound, shot and explosion to the base vehicle, which does the
 * searching, driving and timing. Its bullets take their direction from the muzzle, so Shoot relies
 * on the turning and aiming done earlier in the same attack step.
 */
#include "battle/fighters/vehicles/TankVehicleController.h"

#include "battle/BattleSound.h"
#include "battle/EffectManager.h"
#include "engine/MeshRenderer.h"
#include "foundation/configs/FighterParamsUtilities.h"

namespace Varnholt {

bool TankVehicleController::LoadParams() {
    auto loaded = IsEnemy() ? Utilities::GetTankVehicleParams(fighterName)
                            : Utilities::GetTankVehicleParams(fighterName, SavedLevel());
    // The default record replaces the old stats when loading fails; OnInit goes on with it.
    tankParams = loaded.value_or(TankVehicleParams());
    return loaded.has_value();
}

// Brings the turret back to rest, so a life that ended during a recoil does not pass its
// displacement on.
void TankVehicleController::OnInitExtras() {
    turretPose.Restore(turretTrans);
}

void TankVehicleController::PlayAttackSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.TankVehicleAttack(); });
}

void TankVehicleController::Shoot(FighterController&) {
    FireBullet(muzzleEffect, tankParams.AccuracyAmount(), tankParams.DamageAmount());
    StartRoutine(CRPlayFiringEffect(muzzleEffect, turretTrans, turretPose));
}

void TankVehicleController::SetFlashMaterial(const engine::Material& material) {
    for (engine::MeshRenderer* renderer : {bodyMeshRenderer, turretMeshRenderer})
        if (renderer) renderer->material = material;
}

void TankVehicleController::CreateExplodeEffect(glm::vec3 center) {
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateTankExplodeEffect(center);
}

}  // namespace Varnholt
