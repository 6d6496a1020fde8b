#pragma once

namespace engine {
class GameObject;
}

namespace Varnholt {

// The service locator's object as the game's scenes place it: the two audio sources, the sound
// and coin services and the four platform services beside the locator. The first one placed is
// kept across scene loads; a later copy destroys itself at its creation (ServicesManager).
class GameServices {
public:
    static constexpr const char* ObjectName = "ServicesManager";

    // Places the object unless a live locator already exists; returns the object placed, or nullptr.
    static engine::GameObject* PlaceInScene();
};

}  // namespace Varnholt
