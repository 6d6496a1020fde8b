#pragma once

#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"

namespace Varnholt {

// Plays one of the sound service's effect clips, picked by `pick(SoundManager&)`. A battle built
// without the service (tests, benchmarks) stays silent.
template <class Pick>
void PlayBattleSound(Pick pick) {
    ServicesManager* services = ServicesManager::Instance();
    if (!services) return;
    if (SoundManager* sound = services->SoundManager()) sound->PlaySound(pick(*sound));
}

// Whether the player has turned the effects off; false without the sound service.
inline bool BattleEffectsMuted() {
    ServicesManager* services = ServicesManager::Instance();
    SoundManager* sound = services ? services->SoundManager() : nullptr;
    return sound && sound->EffectsMuted();
}

}  // namespace Varnholt
