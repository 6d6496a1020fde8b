// The battle bot, in three parts: the bot itself (its frame, the counts, where to deploy and aim);
// through the views (gestures on the deploy bar, the skill buttons and the pause panel); without
// views (the level flow's calls and the in-game view's part played by hand). The whole headless
// run around it is AutoplayRun.cpp.
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "autoplay/MenuAutoplay.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/TemporaryStore.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/FighterManager.h"
#include "interface/scenes/FighterScene.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/HomeScene.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/SkillButtonController.h"
#include "platform/gift/ITapGiftUtils.h"

namespace Varnholt {

namespace {

constexpr SkillType SkillOrder[] = {SkillType::Lightning_Skill, SkillType::Slamming_Skill,
                                    SkillType::Healing_Skill};
constexpr const char* CloseTutorialButtonName = "CloseTutorialButton";
constexpr int PauseWaitFrames = 30;  // for the pause panel after Escape, before pressing again

float SkillCooldown(const IngameManager& flow, SkillType skill) {
    const LevelConfiguration* band = flow.CurrentLevelConfigs();
    if (!band) return 0;
    switch (skill) {
        case SkillType::Healing_Skill:
            return band->HealingSkillCooldown();
        case SkillType::Slamming_Skill:
            return band->SlammingSkillCooldown();
        case SkillType::Lightning_Skill:
            return band->LightningSkillCooldown();
    }
    return 0;
}

// Nothing of the UI lies under this screen point, so a release there lands on the battlefield.
bool ClearOfUi(glm::vec2 point) {
    engine::EventSystem* events = engine::EventSystem::Current();
    return !events || events->RaycastAll(point).empty();
}

ViewManager* Views() {
    return ViewManager::Instance();
}

bool Showing(ViewType type) {
    ViewManager* views = Views();
    return views && views->IsShowing(type);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The bot.

void AutoplayBot::Start() {
    for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters())
        slots.push_back({fighter.FighterName, fighter.FighterID, 0.0f});
    // Each level starts its round of the deploy bar somewhere else, so every kind gets its turn.
    if (!slots.empty()) nextSlot = engine::Random::Range(0, static_cast<int>(slots.size()));
}

bool AutoplayBot::CountdownRunning() const {
    ViewManager* views = Views();
    if (IngameViewController* view = views ? views->IngameViewController() : nullptr)
        return view->IsCountdownRunning();
    return countdownLeft >= 0;
}

void AutoplayBot::Update() {
    IngameManager* flow = IngameManager::Instance();
    if (!flow) return;
    const float dt = engine::Time::DeltaTime();
    CountEnemyDeaths();
    for (float& left : skillCooldownLeft) left -= dt;
    retryLeft -= dt;
    // Game time of play only: a pause or a revive offer is no stall.
    if (flow->IngameState() == IngameState::Ingame_Playing) sinceProgress += dt;

    ViewManager* views = Views();
    if (IngameViewController* view = views ? views->IngameViewController() : nullptr)
        DriveViews(*flow, *view);
    else
        PlayStandIn(*flow, dt);
}

void AutoplayBot::CountEnemyDeaths() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    std::size_t index = 0;
    for (FighterPool kind : AllFighterPools)
        for (FighterController* fighter : pool->FighterList(kind)) {
            if (fighter->FighterType() != FighterType::Enemy_Fighter) continue;
            if (index == seenEnemies.size()) seenEnemies.push_back({fighter, fighter->Life(), false});
            // Pools only grow, in creation order, so each entry keeps its place.
            SeenEnemy& seen = seenEnemies[index++];
            const bool active = fighter->Owner().ActiveInHierarchy();
            if (seen.active && (!active || fighter->Life() != seen.life)) {
                enemiesDestroyed++;
                sinceProgress = 0;
            }
            seen.active = active;
            seen.life = fighter->Life();
        }
}

bool AutoplayBot::Stalled() {
    // A battle where nothing has fallen and nothing could be deployed for a long while (foes that
    // no fighter of ours can target) is given up with the in-game view's quit button.
    if (sinceProgress < stallSeconds) return false;
    sinceProgress = 0;
    return true;
}

void AutoplayBot::CountDeploy(FighterID fighterID) {
    fightersDeployed++;
    deploysByKind[static_cast<int>(fighterID)]++;
    sinceProgress = 0;
}

bool AutoplayBot::DeployPoint(glm::vec2& point) const {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (int attempt = 0; attempt < GroundPointTries; attempt++) {
        point = {engine::Random::Range(0.3f, 0.7f) * width, engine::Random::Range(0.1f, 0.35f) * height};
        if (ClearOfUi(point)) return true;
    }
    return false;
}

bool AutoplayBot::ScreenPointOf(const std::vector<FighterController*>& fighters, glm::vec2& point) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || fighters.empty()) return false;
    glm::vec3 sum(0.0f);
    for (FighterController* fighter : fighters) sum += fighter->GetTransform().Position();
    glm::vec3 centre = sum / static_cast<float>(fighters.size());
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(centre.x, 0.0f, centre.z));
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 ||
        screen.x > static_cast<float>(engine::Screen::Width()) ||
        screen.y > static_cast<float>(engine::Screen::Height()))
        return false;
    point = {screen.x, screen.y};
    return true;
}

bool AutoplayBot::FoeOrFriendPoint(SkillType skill, glm::vec2& point) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return false;
    const bool healing = skill == SkillType::Healing_Skill;
    pool->FindActiveFighters(healing ? FighterType::Player_Fighter : FighterType::Enemy_Fighter, scratch);
    // Healing is worth it for a group; a strike wants foes that are awake and near.
    if (healing && scratch.size() < 2) return false;
    return ScreenPointOf(scratch, point) && ClearOfUi(point);
}

// ---------------------------------------------------------------------------------------------
// Through the views.

void AutoplayBot::DriveViews(IngameManager& flow, IngameViewController& view) {
    // A gesture under way: one finger step per frame, then a few frames for the views to act on it.
    if (!finger.empty()) {
        const FingerStep step = finger.front();
        finger.pop_front();
        engine::Input::InjectPointer(step.position, step.pressed);
        if (finger.empty()) settleLeft = gesture == Gesture::Scroll ? ScrollSettleFrames : SettleFrames;
        return;
    }
    if (gesture != Gesture::None) {
        if (--settleLeft > 0) return;
        FinishGesture(flow, view);
    }

    // Nothing here pays for a revive; the offer is declined with the close button.
    if (flow.IngameState() == IngameState::Ingame_Revive) {
        ReviveViewController* revive = Views()->ReviveViewController();
        if (Showing(ViewType::REVIVE_VIEW) && revive && !revive->HasDecided()) StartTap(revive->closeButton);
        return;
    }
    if (flow.HasEnded() || !view.Owner().ActiveInHierarchy()) return;

    // A first battle waits behind the tutorial until its close button is pressed.
    if (view.tutorialPanelTrans && view.tutorialPanelTrans->Owner().ActiveInHierarchy()) {
        engine::GameObject* close = view.tutorialPanelTrans->Owner().FindChild(CloseTutorialButtonName);
        StartTap(close ? close->GetComponent<engine::Button>() : nullptr);
        return;
    }
    if (flow.IngameState() != IngameState::Ingame_Playing) return;

    if (stallQuitPending) {
        QuitFromPausePanel(view);
        return;
    }
    if (view.IsGamePaused()) return;
    if (Stalled()) {
        stallQuitPending = true;
        pausePresses = 0;
        QuitFromPausePanel(view);
        return;
    }
    // The in-game view takes no touches while the camera glides to the next map.
    if (CameraParentController* rig = flow.CameraParentController(); rig && rig->IsMoving) return;
    if (TryDeployFromBar(flow, view)) return;
    TrySkillButtons(view);
}

void AutoplayBot::FinishGesture(IngameManager& flow, IngameViewController& view) {
    switch (gesture) {
        case Gesture::Deploy:
            if (flow.CurrentDeployedFighter() < deployableBefore) {
                CountDeploy(gestureFighter);
                nextSlot++;
            } else {
                retryLeft = RetrySeconds;
            }
            break;
        case Gesture::Skill: {
            const SkillButtonController* button = view.SkillButton(gestureSkill);
            if (button && button->IsCooling()) {
                skillsDropped++;
                skillsByType[static_cast<int>(gestureSkill)]++;
            } else {
                skillCooldownLeft[static_cast<int>(gestureSkill)] = RetrySeconds;
            }
            break;
        }
        case Gesture::Pause:
            engine::Input::InjectKey(engine::KeyCode::Escape, false);
            break;
        case Gesture::None:
        case Gesture::Tap:
        case Gesture::Scroll:
            break;
    }
    gesture = Gesture::None;
}

bool AutoplayBot::StartTap(const engine::Component* widget) {
    glm::vec2 point;
    if (!IngameViewController::TouchPoint(widget, point)) return false;
    finger = {{point, true}, {point, false}};
    gesture = Gesture::Tap;
    return true;
}

void AutoplayBot::QuitFromPausePanel(IngameViewController& view) {
    if (view.IsGamePaused()) {
        if (StartTap(view.quitButton)) {
            stallQuitPending = false;
            quitStalled = true;
        }
        return;
    }
    // Escape pauses the game; pressed again if the pause panel does not come within a while.
    if (pausePresses++ % PauseWaitFrames != 0) return;
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    gesture = Gesture::Pause;
    settleLeft = 1;
}

bool AutoplayBot::TryDeployFromBar(IngameManager& flow, IngameViewController& view) {
    PoolManager* pool = PoolManager::Instance();
    const std::vector<FighterSlotController*>& bar = view.ListActiveSlot();
    if (!pool || bar.empty() || retryLeft > 0 || flow.CurrentDeployedFighter() <= 0) return false;
    const int players = pool->CountActiveFighters(FighterType::Player_Fighter);
    const int enemies = pool->CountActiveFighters(FighterType::Enemy_Fighter);
    if (players > 0 && players >= enemies + SpareFighters) return false;

    const int count = static_cast<int>(bar.size());
    nextSlot %= count;
    for (int step = 0; step < count; step++) {
        const int index = (nextSlot + step) % count;
        FighterSlotController* slot = bar[index];
        if (!slot->IsAbleToDrag()) continue;
        glm::vec2 from;
        if (!IngameViewController::TouchPoint(slot, from)) {
            // A slot the bar will not bring into view waits until another slot has been deployed.
            if (scrollsForSlot >= MaxScrollsPerSlot) continue;
            scrollsForSlot++;
            ScrollBarTowards(view, *slot);
            return true;
        }
        scrollsForSlot = 0;
        glm::vec2 to;
        if (!DeployPoint(to)) {
            retryLeft = RetrySeconds;
            return false;
        }
        // Press the slot, drag onto the ground (the marker follows), let go there.
        finger = {{from, true}, {to, true}, {to, false}};
        gesture = Gesture::Deploy;
        gestureFighter = slot->FighterID();
        deployableBefore = flow.CurrentDeployedFighter();
        nextSlot = index;
        return true;
    }
    return false;
}

void AutoplayBot::ScrollBarTowards(IngameViewController& view, const FighterSlotController& slot) {
    engine::ScrollRect* bar = view.slotScrollRect;
    const auto* slotRect = slot.Owner().GetComponent<engine::RectTransform>();
    if (!bar || !slotRect) {
        retryLeft = RetrySeconds;
        return;
    }
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform& area = bar->viewport ? *bar->viewport : bar->GetRectTransform();
    const engine::Rect shown = area.ScreenRect();
    const engine::Rect target = slotRect->ScreenRect();
    const float offset = target.Center().x - shown.Center().x;
    // A slot in the middle of the bar that cannot be pressed is covered by something else.
    if (std::abs(offset) < target.width * 0.5f) {
        retryLeft = RetrySeconds;
        return;
    }
    // The content follows the finger: a slot to the right comes in with a drag to the left.
    const float distance = std::clamp(offset, -shown.width * 0.4f, shown.width * 0.4f);
    const float y = shown.Center().y;
    const glm::vec2 start(shown.Center().x + distance * 0.5f, y);
    const glm::vec2 end(shown.Center().x - distance * 0.5f, y);
    finger = {{start, true}, {(start + end) * 0.5f, true}, {end, true}, {end, false}};
    gesture = Gesture::Scroll;
    barScrolls++;
}

bool AutoplayBot::TrySkillButtons(IngameViewController& view) {
    for (SkillType skill : SkillOrder) {
        float& left = skillCooldownLeft[static_cast<int>(skill)];
        if (left > 0) continue;
        SkillButtonController* button = view.SkillButton(skill);
        glm::vec2 from;
        if (!button || button->IsCooling() || !IngameViewController::TouchPoint(button, from)) continue;
        glm::vec2 to;
        if (!FoeOrFriendPoint(skill, to)) {
            left = RetrySeconds;
            continue;
        }
        finger = {{from, true}, {to, true}, {to, false}};
        gesture = Gesture::Skill;
        gestureSkill = skill;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Without views.

void AutoplayBot::PlayStandIn(IngameManager& flow, float dt) {
    for (Slot& slot : slots) slot.cooldownLeft -= dt;
    // Nothing here pays for a revive; the offer is declined at once.
    if (flow.IngameState() == IngameState::Ingame_Revive) {
        flow.GameOver();
        return;
    }
    if (flow.IngameState() != IngameState::Ingame_Playing) return;
    RunCountdown(flow, dt);
    if (Stalled()) {
        quitStalled = true;
        flow.HandleCountdownFinished();
        return;
    }
    if (CameraParentController* rig = flow.CameraParentController(); rig && rig->IsMoving) return;
    TryDeploy(flow);
    TrySkills(flow);
}

void AutoplayBot::RunCountdown(IngameManager& flow, float dt) {
    const int warnings = BattleViews::StandIn().allPlayerFighterDestroyed;
    if (warnings > warningsSeen) {
        warningsSeen = warnings;
        countdownLeft = CountdownSeconds;
    }
    if (countdownLeft < 0) return;
    PoolManager* pool = PoolManager::Instance();
    if (pool && pool->CountActiveFighters(FighterType::Player_Fighter) > 0) {
        countdownLeft = -1;
        return;
    }
    countdownLeft -= dt;
    if (countdownLeft <= 0) {
        countdownLeft = -1;
        flow.HandleCountdownFinished();
    }
}

void AutoplayBot::TryDeploy(IngameManager& flow) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || slots.empty() || retryLeft > 0 || flow.CurrentDeployedFighter() <= 0) return;
    const int players = pool->CountActiveFighters(FighterType::Player_Fighter);
    const int enemies = pool->CountActiveFighters(FighterType::Enemy_Fighter);
    if (players > 0 && players >= enemies + SpareFighters) return;
    const int count = static_cast<int>(slots.size());
    for (int step = 0; step < count; step++) {
        Slot& slot = slots[(nextSlot + step) % count];
        if (slot.cooldownLeft > 0) continue;
        // A touch: the drag shows the marker under the finger, the release deploys on a free spot.
        glm::vec2 point;
        DeployPoint(point);
        flow.OnSlotDrag(point, slot.fighterName, slot.fighterID);
        if (flow.OnSlotEndDrag(point, slot.fighterName, slot.fighterID)) {
            slot.cooldownLeft = flow.GetCooldownTime(slot.fighterName);
            CountDeploy(slot.fighterID);
            nextSlot = (nextSlot + step + 1) % count;
        } else {
            retryLeft = RetrySeconds;
        }
        return;
    }
}

void AutoplayBot::TrySkills(IngameManager& flow) {
    for (SkillType skill : SkillOrder) {
        float& left = skillCooldownLeft[static_cast<int>(skill)];
        if (left > 0) continue;
        glm::vec2 point;
        if (!FoeOrFriendPoint(skill, point)) continue;
        flow.OnSkillDrag(point, skill);
        if (flow.OnSkillEndDrag(point, skill)) {
            left = SkillCooldown(flow, skill);
            skillsDropped++;
            skillsByType[static_cast<int>(skill)]++;
        } else {
            left = RetrySeconds;
        }
    }
}

}  // namespace Varnholt
