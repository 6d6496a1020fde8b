#pragma once

#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "support/BattleSingletons.h"

namespace Varnholt {

// Clears everything a battle leaves behind and seeds the generator, so each bench case starts from
// the same empty world and a quiet log.
inline void ResetBattleForBench() {
    engine::Runtime::Reset();
    testing::ResetBattleSingletons();
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::Random::InitState(1);
}

// Drops a bench case's world and the battle's objects, leaving the player store as it stands.
inline void EndBattleForBench() {
    engine::Runtime::Reset();
    PoolManager::ResetForTests();
    EffectManager::ResetForTests();
    IngameManager::ResetForTests();
}

}  // namespace Varnholt
