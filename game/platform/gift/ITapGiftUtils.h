#pragma once

#include <string>

#include "engine/Routine.h"

namespace Varnholt {

// Gift-code redemption and the server clock. Both are frame routines the caller starts on one of
// its own components.
class ITapGiftUtils {
public:
    virtual ~ITapGiftUtils() = default;
    // Redeems one code; the result comes through TapGiftUtils::OnGiftCodeProcessed.
    virtual engine::Routine StartRequest(std::string giftCode) = 0;
    // Only refreshes the server clock.
    virtual engine::Routine SyncServerTimeOnly() = 0;
};

}  // namespace Varnholt
