/*
 * Registers simple scenes under the names "Home" and "Fighter" where none exist yet, each with a
 * driver that shows a single view.
 */
#include "interface/scenes/PlaceholderScenes.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// A name already taken is left alone, so a repeated call changes nothing. The view type is
// captured by value because the builder runs after this function has returned.
void RegisterIfMissing(const std::string& sceneName, ViewType viewType) {
    if (engine::SceneManager::HasScene(sceneName)) return;
    engine::SceneManager::RegisterScene(sceneName, [viewType] {
        ViewManager::PlaceInScene();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        auto* driver = engine::GameObject::Create("SceneDriver")->AddComponent<PlaceholderSceneDriver>();
        // Set before the driver's Start reads it; otherwise the default, the home view, would be
        // shown.
        driver->viewType = viewType;
    });
}

}  // namespace

void PlaceholderScenes::RegisterMissing() {
    RegisterIfMissing(HomeSceneName, ViewType::HOME_VIEW);
    RegisterIfMissing(FighterSceneName, ViewType::FIGHTER_VIEW);
}

void PlaceholderSceneDriver::Start() {
    if (ViewManager* views = ViewManager::Instance())
        views->OnShowView(viewType);
    else
        engine::Debug::LogError("PlaceholderSceneDriver: there is no view manager to show the scene's view");
}

}  // namespace Varnholt
