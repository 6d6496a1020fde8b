#pragma once

#include "engine/AppIdentity.h"

namespace Varnholt {

// The name the engine runs under for this game: the window title, the data folder
// (~/.local/share/varnholt) and the VARNHOLT_* environment variables. Players' saved records and
// every script and README flag depend on these, so they stay as they are.
inline engine::AppIdentity GameIdentity() {
    return {"Varnholt", "varnholt", "VARNHOLT_"};
}

}  // namespace Varnholt
