#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Varnholt {

// The driver of the scene "Loading", through which every scene change passes: on its first frame
// it shows the loading view, runs the bar up in fixed steps and then loads `targetScene` in the
// background. The loading view stays shown until the new scene's driver shows its own view.
class LoadingManager : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "Loading";
    // Loaded instead of a target that names no scene the game can go to.
    static constexpr const char* FallbackScene = "Home";
    static constexpr float StepSeconds = 0.01f;
    static constexpr float StepAmount = 0.02f;
    // The bar stops stepping once it reaches this; it never shows 100%.
    static constexpr float LoadFromAmount = 0.95f;

    // The scene that "Loading" loads next; empty when the program starts, never cleared.
    static inline std::string targetScene;
    static void SetTargetScene(const std::string& sceneName) { targetScene = sceneName; }

    // Registers the scene "Loading": a view manager placement and this driver.
    static void RegisterScene();

    void Start() override;

    static void ResetForTests() { targetScene.clear(); }

private:
    engine::Routine CRLoadScene();
};

}  // namespace Varnholt
