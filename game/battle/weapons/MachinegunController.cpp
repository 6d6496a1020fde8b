/*
 * Supplies the machine gun's shot sound, picked from the SoundManager that PlayBattleSound passes
 * in.
 */
#include "battle/weapons/MachinegunController.h"

#include "battle/BattleSound.h"

namespace Varnholt {

void MachinegunController::PlayShotSound() {
    PlayBattleSound([](SoundManager& sound) { return sound.MachinegunAttack(); });
}

}  // namespace Varnholt
