/*
 * Carries the game from one scene to the next behind a loading bar. Start shows the loading view
 * and starts a routine that steps the bar on a timer, then resolves the target scene and loads it
 * in the background. Whoever opens this scene must set the target first.
 */
#include "interface/scenes/LoadingManager.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// Refuses an empty or unregistered name, and also "Loading" itself, which would only bring the
// game back here again. A refused target is logged and replaced by the fallback.
std::string ResolveTarget() {
    const std::string& target = LoadingManager::targetScene;
    if (!target.empty() && target != LoadingManager::SceneName && engine::SceneManager::HasScene(target))
        return target;
    engine::Debug::LogError("LoadingManager: the target scene '" + target + "' cannot be loaded; loading '" +
                            LoadingManager::FallbackScene + "' instead");
    return LoadingManager::FallbackScene;
}

}  // namespace

void LoadingManager::RegisterScene() {
    engine::SceneManager::RegisterScene(SceneName, [] {
        ViewManager::PlaceInScene();
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    });
}

void LoadingManager::Start() {
    if (ViewManager* views = ViewManager::Instance())
        views->OnShowView(ViewType::LOADING_VIEW);
    else
        engine::Debug::LogError("LoadingManager: there is no view manager; loading without the loading view");
    StartRoutine(CRLoadScene());
}

engine::Routine LoadingManager::CRLoadScene() {
    // The bar does not follow the real load: it always makes its timed steps first.
    float amount = 0;
    co_await engine::WaitForSeconds(StepSeconds);
    while (true) {
        amount += StepAmount;
        // The view manager and its view are looked up again at each step, so the bar is skipped
        // when either is missing while the timing and the load go on.
        if (ViewManager* views = ViewManager::Instance())
            if (Varnholt::LoadingViewController* view = views->LoadingViewController())
                view->SetLoadingAmount(amount);
        // With steps of 0.02 the bar reaches 0.94 after 47 steps and goes on, then stops at 0.96
        // after the 48th.
        if (!(amount < LoadFromAmount)) break;
        co_await engine::WaitForSeconds(StepSeconds);
    }
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(ResolveTarget());
    // Named first: this compiler destroys a capturing temporary inside co_await twice.
    auto loaded = engine::Await(operation);
    co_await loaded;
}

}  // namespace Varnholt
