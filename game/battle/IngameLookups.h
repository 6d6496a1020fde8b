// Small look-ups the level flow's files share.
#pragma once

#include <string>

#include "battle/PoolManager.h"
#include "foundation/Enums.h"

namespace Varnholt::ingame {

inline std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

inline PoolManager* Pools() {
    return PoolManager::Instance();
}

inline int ActiveFighters(FighterType side) {
    PoolManager* pools = Pools();
    return pools ? pools->CountActiveFighters(side) : 0;
}

}  // namespace Varnholt::ingame
