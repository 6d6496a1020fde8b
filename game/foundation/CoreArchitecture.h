#pragma once

#include "engine/Architecture.h"

namespace Varnholt {

// The game's own marker for its architecture object.
class ICoreArchitecture {
public:
    virtual ~ICoreArchitecture() = default;
};

// Holds the platform utilities (login, rewarded video, gift codes and the server clock) by the
// interface they serve, and the event bus that carries their events to the views. Created at its
// first use, when Init registers the utilities once.
class CoreArchitecture : public engine::Architecture, public ICoreArchitecture {
public:
    static CoreArchitecture& Interface();

    engine::TypeEventSystem& EventSystem() { return eventSystem; }

    // Drops the utilities and every event registration; the next use runs Init again.
    static void ResetForTests();

private:
    void Init();

    engine::TypeEventSystem eventSystem;
};

// Mixin for the controllers that reach the architecture (views, the battle driver, ad wrappers).
class CoreController {
protected:
    CoreArchitecture& GetArchitecture() const { return CoreArchitecture::Interface(); }
};

}  // namespace Varnholt
