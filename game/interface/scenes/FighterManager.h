#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "foundation/FighterObjectConfiguration.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnholt {

// The driver of the scene "Fighter", where the player looks at the fighters, unlocks and upgrades
// them. When the scene starts it shows the fighter view, fills its list from the player assets of
// eleven kinds (never the drone) and selects the first fighter the player owns. Each selection
// shows that fighter's display object, black while locked and in its own colours once unlocked,
// and glides the camera to a spot chosen by the kind. The upgrade panels' unlock buttons end here.
class FighterManager : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "Fighter";
    static constexpr int TargetFrameRate = 60;
    static constexpr float CameraMoveSeconds = 0.25f;
    static constexpr float CameraRestDistance = 0.2f;  // a target this close is already reached

    // --- Scene fields; the defaults are the designers' unless the scene overrides them.
    glm::vec3 cameraSoldierPos{2.5f, 6.0f, -6.5f};  // every kind not named below
    glm::vec3 cameraTankPos{3.0f, 6.0f, -8.0f};
    glm::vec3 cameraRocketPos{3.0f, 6.0f, -8.0f};  // the rocket vehicle; rocket soldiers use the soldier spot
    glm::vec3 cameraNuclearPos{5.0f, 11.0f, -15.5f};
    engine::Transform* cameraTrans = nullptr;  // moved in its parent's space
    glm::vec4 lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::ParticleSystem*> confettiEffects;  // restarted on every unlock
    std::vector<FighterObjectConfiguration> fighterObjectConfigurations;
    std::vector<engine::ObjectRef> environmentObjects;  // one per environment, named after it

    const std::vector<FighterObjectConfiguration>& FighterObjectConfigurations() const {
        return fighterObjectConfigurations;
    }

    void Start() override;

    // Shows, tints and frames the fighter of that name. Called by the fighter view's selection.
    void UpdateSelectedFighter(const std::string& fighterName, FighterID fighterID);
    // Pays the unlock price from the settled coin total, saves the fighter at level 1, restarts the
    // confetti, tints the display object and refreshes the list. A fighter already owned, one whose
    // price the coins do not cover or whose asset is missing is refused before anything is paid.
    // True when the fighter was unlocked.
    bool UnlockSelectedFighter(const std::string& fighterName, FighterID fighterID);
    // Tints every mesh of the object and of its active descendants: unlockedColor or lockedColor
    // times the colour each part was made with.
    void UpdateMaterial(engine::GameObject* selectedFighter, bool unlocked) const;
    engine::Routine CRMoveCamera(glm::vec3 targetPos);

    // The camera spot for a kind.
    glm::vec3 CameraTarget(FighterID fighterID) const;
    engine::GameObject* CurrentFighter() const { return currentFighter.Get(); }

private:
    engine::ObjectRef currentFighter;
};

}  // namespace Varnholt
