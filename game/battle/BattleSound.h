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

}  // namespace Varnholt
