#pragma once

// Kept free of GoogleTest so the benches can start each case from the same empty battle too.

#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "engine/PlayerPrefs.h"
#include "foundation/PlayerDataHandler.h"

namespace Varnholt::testing {

// Every game singleton the battle uses, and a fresh player store.
inline void ResetBattleSingletons() {
    PoolManager::ResetForTests();
    EffectManager::ResetForTests();
    IngameManager::ResetForTests();
    BattleViews::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    PlayerDataHandler::ResetForTests();
}

}  // namespace Varnholt::testing
