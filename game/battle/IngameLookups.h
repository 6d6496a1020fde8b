// Small look-ups the level flow's files share.
#pragma once

#include "battle/PoolManager.h"
#include "foundation/Enums.h"

namespace Varnholt::ingame {

inline PoolManager* Pools() {
    return PoolManager::Instance();
}

inline int ActiveFighters(FighterType side) {
    PoolManager* pools = Pools();
    return pools ? pools->CountActiveFighters(side) : 0;
}

}  // namespace Varnholt::ingame
