#pragma once

#include "engine/Behaviour.h"
#include "foundation/Enums.h"

namespace Varnholt {

// Stand-ins for the scenes "Home" and "Fighter" until their drivers exist: each holds the view
// manager, a camera and a driver that shows its view on the first frame. Only scenes that nobody
// registered are registered, so the real ones win whether they come before or after.
class PlaceholderScenes {
public:
    static constexpr const char* HomeSceneName = "Home";
    static constexpr const char* FighterSceneName = "Fighter";

    static void RegisterMissing();
};

// Shows one view when its scene starts.
class PlaceholderSceneDriver : public engine::Behaviour {
public:
    Varnholt::ViewType viewType = Varnholt::ViewType::HOME_VIEW;
    void Start() override;
};

}  // namespace Varnholt
