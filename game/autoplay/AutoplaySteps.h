// Small steps both headless players (the battle run and the menu player) take.
#pragma once

#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "interface/views/ViewManager.h"

namespace Varnholt::autoplay {

inline bool Showing(ViewType type) {
    ViewManager* views = ViewManager::Instance();
    return views && views->IsShowing(type);
}

inline int TotalCoins() {
    ServicesManager* services = ServicesManager::Instance();
    CoinManager* coins = services ? services->CoinManager() : nullptr;
    return coins ? coins->TotalCoins() : PlayerDataHandler::GetTotalCoin();
}

// The platform SDK answers from its own thread; waiting for it before each frame makes a headless
// run take the same frames however busy the machine is.
inline void StepFrame(float frameSeconds) {
    engine::PlatformSdk::WaitIdle();
    engine::Runtime::Step(frameSeconds);
}

// Steps the loop until `condition` holds, at most maxFrames frames; whether it holds.
template <class Condition>
bool StepUntil(Condition condition, int maxFrames, float frameSeconds) {
    for (int frame = 0; frame < maxFrames; frame++) {
        if (condition()) return true;
        StepFrame(frameSeconds);
    }
    return condition();
}

}  // namespace Varnholt::autoplay
