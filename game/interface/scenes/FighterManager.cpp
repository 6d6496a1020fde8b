/*
 * Runs the fighter screen: Start fills the view's list and selects a fighter, a selection shows
 * and tints one display object and moves the camera, and an unlock takes coins, saves the fighter
 * and repaints the figure. The last two steps are linked by currentFighter, which a selection sets
 * and an unlock tints, so the fighter being unlocked has to be the selected one. The view and the
 * services are looked up at each use, and a missing one is logged or skipped.
 */
#include "interface/scenes/FighterManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/IngameManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/CoinManager.h"
#include "foundation/FighterKinds.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/SceneParts.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// Gives nullptr when there is no view manager, so callers have one pointer to check.
FighterViewController* FighterView() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->FighterViewController() : nullptr;
}

}  // namespace

void FighterManager::Start() {
    engine::Application::targetFrameRate = TargetFrameRate;
    ViewManager* views = ViewManager::Instance();
    if (views)
        views->OnShowView(ViewType::FIGHTER_VIEW);
    else
        engine::Debug::LogError("FighterManager: there is no view manager to show the fighter view");

    std::string_view current = EnvironmentTypeName(IngameManager::EnvironmentType);
    // Compares by object name, so a decoration whose name differs from the environment's type name
    // stays hidden. References that no longer hold an object are skipped.
    for (const engine::ObjectRef& object : environmentObjects)
        if (object) object->SetActive(object->Name() == current);

    FighterViewController* view = FighterView();
    if (!view) {
        engine::Debug::LogError("FighterManager: there is no fighter view to fill");
        return;
    }
    // The list is emptied before it is filled, so items of an earlier fill do not stay beside the
    // new ones; sorting waits until every kind has been added.
    view->ClearFighterInfos();
    for (FighterID kind : FighterScreenOrder)
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind))
            view->CreateFighterItem(asset.fighterName, kind);
    view->SortFighterItems();

    // A record without fighters (damaged and mended to none) shows the list with nothing selected.
    std::vector<FighterData> owned = PlayerDataHandler::GetUnlockedFighters();
    if (owned.empty()) {
        engine::Debug::LogWarning("FighterManager: the saved record holds no fighter; nothing is selected");
        return;
    }
    // Goes through the view instead of calling this class directly, so the list and the display
    // object change together.
    view->UpdateSelectedFighter(owned.front().FighterName, owned.front().FighterID);
}

// The loop does not stop at the match, because every other figure has to be hidden. A name without
// a match hides them all and leaves currentFighter as it was.
void FighterManager::UpdateSelectedFighter(const std::string& fighterName, FighterID fighterID) {
    for (const FighterObjectConfiguration& configuration : fighterObjectConfigurations) {
        engine::GameObject* object = configuration.FighterObject();
        if (!object) continue;
        if (configuration.FighterName() == fighterName) {
            currentFighter = engine::ObjectRef(object);
            // Shown before it is tinted, because UpdateMaterial collects renderers from active
            // descendants only.
            object->SetActive(true);
            UpdateMaterial(object, PlayerDataHandler::IsUnlockedFighter(fighterName));
        } else {
            object->SetActive(false);
        }
    }
    StartRoutine(CRMoveCamera(CameraTarget(fighterID)));
}

glm::vec3 FighterManager::CameraTarget(FighterID fighterID) const {
    switch (fighterID) {
        case FighterID::Tank_Vehicle:
            return cameraTankPos;
        case FighterID::Rocket_Vehicle:
            return cameraRocketPos;
        case FighterID::Nuclear_Vehicle:
            return cameraNuclearPos;
        default:
            return cameraSoldierPos;
    }
}

// Every check that can refuse stands before RemoveTotalCoins, so a false result means that no
// coins were taken and nothing was saved. Keep any new check above the payment.
bool FighterManager::UnlockSelectedFighter(const std::string& fighterName, FighterID fighterID) {
    std::shared_ptr<const PlayerFighterConfig> config = FighterConfigs::LoadPlayer(fighterID, fighterName);
    if (!config) {
        engine::Debug::LogError("FighterManager: no asset for " + engine::Debug::Clip(fighterName) +
                                "; nothing is unlocked");
        return false;
    }
    if (PlayerDataHandler::IsUnlockedFighter(fighterName)) {
        engine::Debug::LogWarning("FighterManager: " + engine::Debug::Clip(fighterName) +
                                  " is already unlocked; nothing is paid");
        return false;
    }
    ServicesManager* services = ServicesManager::Instance();
    CoinManager* coins = services ? services->CoinManager() : nullptr;
    if (!coins) {
        engine::Debug::LogError("FighterManager: no coin service to pay with; nothing is unlocked");
        return false;
    }
    // The committed total, never a count still running: a second quick unlock sees the first paid.
    if (coins->TotalCoins() < config->CashAmountToUnlock()) {
        // Reached only when the total is below the price: with a price of 500, 499 coins end here
        // and 500 go on to pay.
        engine::Debug::LogWarning("FighterManager: the coins do not cover " +
                                  engine::Debug::Clip(fighterName) + "; nothing is unlocked");
        return false;
    }
    coins->RemoveTotalCoins(config->CashAmountToUnlock(), 0);
    PlayerDataHandler::UpdateUnlockedFighter(fighterName, fighterID, 1);

    for (engine::ParticleSystem* confetti : confettiEffects) {
        if (!confetti) continue;
        confetti->Stop();
        confetti->Play();
    }
    // Tints the selected figure without looking fighterName up again; with nothing selected,
    // UpdateMaterial gets a null pointer and returns at once.
    UpdateMaterial(currentFighter.Get(), true);
    if (FighterViewController* view = FighterView()) view->RefreshUnlockedStatus(fighterName);
    return true;
}

// Works from the colour stored in DisplayColor, not from the material's current one, so a part
// blackened while locked gets its own colour back. A base of (0.8, 0.2, 0.1, 1) gives (0, 0, 0, 1)
// under the default locked tint and itself under the unlocked one. A part without DisplayColor
// counts as white and takes the plain tint.
void FighterManager::UpdateMaterial(engine::GameObject* selectedFighter, bool unlocked) const {
    if (!selectedFighter) return;
    const glm::vec4 tint = unlocked ? unlockedColor : lockedColor;
    std::vector<engine::MeshRenderer*> renderers;
    selectedFighter->GetComponentsInChildren<engine::MeshRenderer>(renderers, false);
    for (engine::MeshRenderer* renderer : renderers) {
        const DisplayColor* made = renderer->Owner().GetComponent<DisplayColor>();
        renderer->material.color = tint * (made ? made->baseColor : glm::vec4(1.0f));
    }
}

engine::Routine FighterManager::CRMoveCamera(glm::vec3 targetPos) {
    if (!cameraTrans) co_return;
    engine::ObjectRef camera(&cameraTrans->Owner());
    const glm::vec3 start = cameraTrans->localPosition;
    // Skips moves too short to matter. The default tank and rocket spots are equal, so changing
    // between those kinds with the camera at rest moves nothing.
    if (glm::distance(start, targetPos) <= CameraRestDistance) co_return;
    float elapsed = 0;
    while (elapsed < CameraMoveSeconds) {
        elapsed += engine::Time::DeltaTime();
        // Clamped so that a long last frame does not overshoot: with 0.25 seconds and frames of
        // 0.1, the fractions are 0.4, 0.8 and 1.
        float fraction = std::clamp(elapsed / CameraMoveSeconds, 0.0f, 1.0f);
        // The camera object may be destroyed while the routine waits for a frame, so the reference
        // is tested before cameraTrans is used again.
        if (!camera) co_return;
        cameraTrans->localPosition = start + (targetPos - start) * fraction;
        co_await engine::NextFrame();
    }
}

}  // namespace Varnholt
