/*
 * Supplies the handgun's shot sound, picked from the SoundManager that PlayBattleSound passes in.
 */
#include "battle/weapons/HandgunController.h"

#include "battle/BattleSound.h"

namespace Varnholt {

void HandgunController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.HangunAttack(); });
}

}  // namespace Varnholt
