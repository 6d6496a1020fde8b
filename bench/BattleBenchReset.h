#pragma once

#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "foundation/PlayerDataHandler.h"

namespace Varnholt {

// Clears everything a battle leaves behind and seeds the generator, so each bench case starts from
// the same empty world and a quiet log.
inline void ResetBattleForBench() {
    engine::Runtime::Reset();
    PoolManager::ResetForTests();
    EffectManager::ResetForTests();
    IngameManager::ResetForTests();
    BattleViews::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    PlayerDataHandler::ResetForTests();
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::Random::InitState(1);
}

}  // namespace Varnholt
