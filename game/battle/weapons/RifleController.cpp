/*
 * Supplies the rifle's shot sound, picked from the SoundManager that PlayBattleSound passes in.
 */
#include "battle/weapons/RifleController.h"

#include "battle/BattleSound.h"

namespace Varnholt {

void RifleController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.RifleAttack(); });
}

}  // namespace Varnholt
