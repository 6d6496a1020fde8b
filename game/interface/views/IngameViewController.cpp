/*
 * Runs the battle screen between the player's pointer and the level flow. Update feeds each
 * frame's press, drag and release to HandlePointer, which selects a slot or skill button and
 * passes the drag on to IngameManager; a closed input gate drops the selection instead. Calls from
 * the flow come in through the IIngameView methods and change map items, labels and the all-lost
 * countdown. Slots and map items are pooled, with an inactive object counting as free, so OnShow
 * recycles them by deactivating them. Pausing, closing and showing all go through CancelSelection,
 * so no drag survives them.
 */
#include "interface/views/IngameViewController.h"

#include <algorithm>
#include <string>

#include "battle/BattleSound.h"
#include "battle/CashEffectController.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/FighterSpawner.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/Utilities.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/MapItemController.h"
#include "interface/widgets/SkillButtonController.h"

namespace Varnholt {

namespace {

// Null while there is no services object, so callers need a fallback: CreateCashEffect skips the
// booking and Update shows 0.
CoinManager* Coins() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->CoinManager() : nullptr;
}

void PlayButtonClip() {
    PlayBattleSound([](SoundManager& sound) { return sound.Button(); });
}

// Accepts null, so a widget the template did not set is skipped and callers need no check of their
// own.
void SetShown(engine::Component* element, bool shown) {
    if (element) element->Owner().SetActive(shown);
}

// Looks at the object's own flag, not at its parents: a panel below a hidden view still counts as
// shown.
bool IsShown(const engine::Component* element) {
    return element && element->Owner().ActiveSelf();
}

}  // namespace

// One gap fewer than slots. The header's 220 for one slot means a slot size of 170, so six slots
// give 1020 + 50 + 100 = 1170, while seven give 1190 + 50 + 120 = 1360 and are cut to 1200.
float IngameViewController::SlotBarWidth(int slots) {
    // The gaps are counted in whole numbers before the sum is taken in floating point.
    const int gaps = slots * static_cast<int>(SlotSpacing) - static_cast<int>(SlotSpacing);
    const float width = static_cast<float>(slots) * FighterSlotController::Size + 2 * SlotBarPadding +
                        static_cast<float>(gaps);
    return std::min(width, SlotBarMaxWidth);
}

IngameViewController::IngameViewController() : eventData(engine::EventSystem::Current()) {}

// ---------------------------------------------------------------------------------------------
// The seam to the level flow.

void IngameViewController::Awake() {
    BattleViews::SetIngameView(this);
}

void IngameViewController::OnDestroy() {
    // Withdraws only if this view is still the installed one; a newer view may have taken the
    // place already and must keep it. The cast matters because the IIngameView part of the object
    // can have a different address from `this`.
    if (&BattleViews::IngameView() == static_cast<IIngameView*>(this)) BattleViews::SetIngameView(nullptr);
}

void IngameViewController::CreateMapItem(int enemyAmount, bool firstItem, bool lastItem) {
    MapItemController* item = GetMapItemController();
    if (!item) return;
    // Activating the item is what takes it from the pool. Left inactive, it would be handed out
    // again by the next call.
    item->Owner().SetActive(true);
    listActiveMapItem.push_back(item);
    item->OnInit(enemyAmount, firstItem, lastItem);
}

// currentMap is the position in the order of the CreateMapItem calls. With three maps, clearing
// map 0 also updates the dot slider of item 1; clearing map 2 touches no further item, because 2
// is the last index.
void IngameViewController::UpdateDesroyedEnemy(int currentMap, int activeEnemies) {
    const int count = static_cast<int>(listActiveMapItem.size());
    if (currentMap < 0 || currentMap >= count) {
        engine::Debug::LogWarning("IngameViewController: no map item " + std::to_string(currentMap));
        return;
    }
    listActiveMapItem[currentMap]->UpdateDestroyedEnemy(activeEnemies);
    if (activeEnemies == 0 && currentMap < count - 1) listActiveMapItem[currentMap + 1]->UpdateDotSlider();
}

void IngameViewController::HandleAllPlayerFighterDestroyed() {
    // One countdown at a time: a second one would end the level twice.
    if (countdownRunning) return;
    // A flash routine ends by itself only when it next wakes and finds the panel hidden. If the
    // panel is shown again before that, the old routine would go on and two would write the same
    // alpha, so it is stopped first.
    StopRoutine(flashRoutine);
    flashRoutine = StartRoutine(CRFlashWarningPanel());
    StartRoutine(CRCountdown());
}

void IngameViewController::UpdateDeployedFighter(int current, int total) {
    if (deployedFighterText)
        deployedFighterText->text = std::to_string(current) + "/" + std::to_string(total);
    // Nothing in this method takes the panel away again when current rises above 0; OnShow hides
    // it.
    if (current == 0) SetShown(blockedPanelTrans, true);
}

// Three plain floats in the order healing, slamming, lightning: a swapped argument compiles and
// gives a button the wrong cooldown.
void IngameViewController::SetupSkillButton(float healingSkillCooldown, float slammingSkillCooldown,
                                            float lightningSkillCooldown) {
    if (healingSkillButton) healingSkillButton->OnInit(healingSkillCooldown);
    if (slammingSkillButton) slammingSkillButton->OnInit(slammingSkillCooldown);
    if (lightningSkillButton) lightningSkillButton->OnInit(lightningSkillCooldown);
}

void IngameViewController::CreateCashEffect(int amount, glm::vec3 worldPos) {
    PoolManager* pools = PoolManager::Instance();
    CashEffectController* cash = nullptr;
    // A label needs the view's rectangle, an active view and a pool. If one of them is missing,
    // `cash` stays null and the coins are booked directly below.
    if (ingameViewTrans && Owner().ActiveInHierarchy() && pools) cash = pools->GetCashEffectController();
    if (!cash || !cash->RectTransform()) {
        // A negative amount is raised to 0, so this path can never take coins away.
        if (CoinManager* coins = Coins()) coins->AddCollectedCoins(std::max(0, amount), 0);
        return;
    }

    // The enemy's position goes from world to screen to the view's own rectangle. Without a
    // camera, or if the conversion fails, the label starts at the local origin; the explicit reset
    // discards whatever the failed call left in `local`.
    glm::vec2 local(0.0f);
    if (engine::Camera* camera = engine::Camera::Main()) {
        glm::vec3 screen = camera->WorldToScreenPoint(worldPos);
        if (!ingameViewTrans->ScreenPointToLocalPoint({screen.x, screen.y}, local)) local = glm::vec2(0.0f);
    }
    engine::Transform& label = cash->GetTransform();
    // The parent is set first, because the anchored position below is measured against it. The
    // label is activated only after it has been placed, so it does not show up at the spot where
    // its last flight ended.
    label.SetParent(&ingameViewTrans->GetTransform(), engine::Transform::Keep::LocalPose);
    label.localPosition = glm::vec3(0.0f);
    label.SetAsLastSibling();
    cash->RectTransform()->anchoredPosition = local;
    cash->Owner().SetActive(true);
    // The pool can hand out a label that was placed before, so an object already on the list is
    // not entered a second time.
    const bool tracked =
        std::any_of(placedCashLabels.begin(), placedCashLabels.end(),
                    [cash](const PlacedCashLabel& placed) { return placed.label.Get() == &cash->Owner(); });
    if (!tracked)
        placedCashLabels.push_back({engine::ObjectRef(&cash->Owner()), engine::ObjectRef(&pools->Owner())});

    glm::vec2 target(0.0f);
    if (cashImageTrans) {
        glm::vec3 icon = cashImageTrans->Position();
        if (!ingameViewTrans->ScreenPointToLocalPoint({icon.x, icon.y}, target)) target = glm::vec2(0.0f);
    }
    // The flight ends left of the icon: an icon at local (400, 300) gives the target (350, 300).
    // Without an icon the target is (-50, 0).
    cash->OnInit(amount, {target.x - CashTargetOffset, target.y});
}

void IngameViewController::DestroyOrphanedCashLabels() {
    // An entry whose label is already gone is simply dropped. While the pool lives, the label is
    // still the pool's to reuse and stays. A label without its pool is destroyed here, since it
    // was moved below this view and does not go away with the pool.
    std::erase_if(placedCashLabels, [](const PlacedCashLabel& placed) {
        if (!placed.label) return true;
        if (placed.pool) return false;
        engine::Destroy(placed.label.Get());
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Showing and closing.

void IngameViewController::OnShow() {
    IngameManager* flow = IngameManager::Instance();
    CancelSelection();
    // A countdown cut short by closing the view never reaches its own reset. Were the flag left
    // set, HandleAllPlayerFighterDestroyed would refuse to start another one.
    countdownRunning = false;

    SetShown(tutorialPanelTrans, !PlayerDataHandler::IsWatchedTutorial());
    SetShown(warningPanel, false);
    SetShown(blockedPanelTrans, false);
    if (levelText) levelText->text = LevelTextPrefix + std::to_string(flow ? flow->CurrentLevel() : 0);
    SetShown(pauseButton, true);
    SetShown(pausePanel, false);

    // Without a flow the view is set up as for a new level. A revival skips that setup, so the
    // slots, the map items and their progress stay as they were.
    if (flow && flow->IsRevived()) {
        // The same slots and map items go on, every cooldown cleared.
        for (FighterSlotController* slot : listActiveSlot) slot->OnReset();
        for (SkillButtonController* button : {healingSkillButton, lightningSkillButton, slammingSkillButton})
            if (button) button->OnReset();
    } else {
        // Deactivating returns the slots to the pool, so the loop below gets the same objects back
        // and creates new ones only when more fighters are unlocked than before.
        for (FighterSlotController* slot : listActiveSlot) {
            slot->OnReset();
            slot->Owner().SetActive(false);
        }
        listActiveSlot.clear();
        for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters()) {
            FighterSlotController* slot = GetFighterSlotController();
            // A null slot means the template could not supply one. Going on would only log the
            // same error for each remaining fighter.
            if (!slot) break;
            slot->Owner().SetActive(true);
            slot->OnInit(fighter.FighterName, fighter.FighterID);
            listActiveSlot.push_back(slot);
        }
        // The width follows the number of slots really created. Remaining movement is stopped
        // before the content goes back to its start, or it could carry the bar away again.
        if (slotScrollRect) {
            slotScrollRect->GetRectTransform().SetSizeWithCurrentAnchors(
                engine::RectTransform::Axis::Horizontal,
                SlotBarWidth(static_cast<int>(listActiveSlot.size())));
            slotScrollRect->StopMovement();
            if (slotScrollRect->content) slotScrollRect->content->anchoredPosition = {0.0f, 0.0f};
        }
        // The list has to be emptied along with the objects: UpdateDesroyedEnemy indexes it by
        // map, and leftovers would shift the new level's indices.
        for (MapItemController* item : listActiveMapItem) item->Owner().SetActive(false);
        listActiveMapItem.clear();
        DestroyOrphanedCashLabels();
    }

    SetShown(pausePanel, false);
    // QuitGame puts the time scale back but leaves this flag set, so it is cleared here; otherwise
    // Update would take no input in the next level.
    isGamePaused = false;
}

void IngameViewController::OnClose() {
    // The markers belong to a drag of this view; none may stay on the field behind another view.
    CancelSelection();
    countdownRunning = false;
    Owner().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Every frame: the pointer and the back key.

void IngameViewController::Update() {
    if (cashText) {
        CoinManager* coins = Coins();
        cashText->text = std::to_string(coins ? coins->DisplayedCollectedCoins() : 0);
    }

    IngameManager* flow = IngameManager::Instance();
    const CameraParentController* rig = flow ? flow->CameraParentController() : nullptr;
    const bool takesInput = flow && flow->IngameState() == IngameState::Ingame_Playing &&
                            !(rig && rig->IsMoving) && !isGamePaused;
    // On the first frame with the gate closed the selection is dropped; after that both pointers
    // are null and nothing is repeated.
    if (takesInput)
        HandlePointer(*flow);
    else if (selectedSlot || selectedSkill)
        CancelSelection();

    // Read outside the input gate, since the same key must also work while the game is paused.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (isGamePaused)
            ResumeGame();
        else
            PauseGame();
    }
}

// One drag spans many calls. The press frame picks a slot or skill, each later frame with the
// button held passes the position on, and the release ends the drag. The selection fields carry
// the state between frames.
void IngameViewController::HandlePointer(IngameManager& flow) {
    const glm::vec3 mouse = engine::Input::MousePosition();
    const glm::vec2 pointer(mouse.x, mouse.y);

    if (engine::Input::GetMouseButtonDown(0) && Utilities::IsPointerOverUIObject()) {
        EnableScrollView();
        engine::GameObject* hit = nullptr;
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            // The event data was made in the constructor, and the current event system may have
            // changed since, so it is set anew for each press.
            eventData.eventSystem = events;
            eventData.position = pointer;
            raycastResults.clear();
            events->RaycastAll(eventData, raycastResults);
            // Only the front result counts, so a panel lying over a slot keeps it from being
            // picked.
            if (!raycastResults.empty()) hit = raycastResults.front().gameObject;
        }
        // Both fields are assigned on each press over the interface, so a press on something else
        // clears an older selection.
        selectedSlot = FindFighterSlot(hit);
        selectedSkill = FindSkillButton(hit);
    } else if (engine::Input::GetMouseButton(0)) {
        // While the finger is still over the bar the bar scrolls and nothing is dragged.
        if (selectedSlot && !(slotScrollRect && Utilities::IsPointerOverUIObject(&slotScrollRect->Owner()))) {
            StopScrollView();
            flow.OnSlotDrag(pointer, selectedSlot->FighterName(), selectedSlot->FighterID());
        }
        if (selectedSkill) {
            StopScrollView();
            flow.OnSkillDrag(pointer, selectedSkill->SkillType());
        }
    }

    // Not part of the chain above, so a press and release within one frame are still completed.
    // The cooldown starts only when the flow returns true; a refused drop costs nothing, and the
    // selection is cleared either way.
    if (engine::Input::GetMouseButtonUp(0) && (selectedSlot || selectedSkill)) {
        if (selectedSlot &&
            flow.OnSlotEndDrag(pointer, selectedSlot->FighterName(), selectedSlot->FighterID()))
            selectedSlot->Cooldown();
        if (selectedSkill && flow.OnSkillEndDrag(pointer, selectedSkill->SkillType()))
            selectedSkill->Cooldown();
        EnableScrollView();
        selectedSlot = nullptr;
        selectedSkill = nullptr;
    }
}

// Unlike a release, this never calls the flow's end-drag methods, so nothing is deployed and no
// cooldown starts. The spawner objects are switched off directly to take the markers away.
void IngameViewController::CancelSelection() {
    if (selectedSlot || selectedSkill) {
        if (IngameManager* flow = IngameManager::Instance()) {
            if (selectedSlot && flow->fighterSpawner) flow->fighterSpawner->Owner().SetActive(false);
            if (selectedSkill && flow->skillSpawner) flow->skillSpawner->Owner().SetActive(false);
        }
        EnableScrollView();
    }
    selectedSlot = nullptr;
    selectedSkill = nullptr;
}

void IngameViewController::StopScrollView() {
    // Called on each frame of a drag, but acts only on the first: from then on the bar is
    // disabled, and it stays so until the drag ends.
    if (!slotScrollRect || !slotScrollRect->Enabled()) return;
    slotScrollRect->StopMovement();
    slotScrollRect->SetEnabled(false);
}

void IngameViewController::EnableScrollView() {
    if (slotScrollRect && !slotScrollRect->Enabled()) slotScrollRect->SetEnabled(true);
}

FighterSlotController* IngameViewController::FindFighterSlot(engine::GameObject* hit) const {
    if (!hit) return nullptr;
    // The hit must be the slot's own object; a child in front of it would not match. A slot that
    // cannot be dragged now gives null, so the press selects nothing.
    for (FighterSlotController* slot : listActiveSlot)
        if (&slot->Owner() == hit && slot->IsAbleToDrag()) return slot;
    return nullptr;
}

SkillButtonController* IngameViewController::FindSkillButton(engine::GameObject* hit) const {
    if (!hit) return nullptr;
    // A cooling button is treated as not hit, so a skill cannot be dragged before its cooldown is
    // over.
    for (SkillButtonController* button : {healingSkillButton, slammingSkillButton, lightningSkillButton})
        if (button && &button->Owner() == hit && !button->IsCooling()) return button;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The pools of slots and map items.

FighterSlotController* IngameViewController::GetFighterSlotController() {
    // Hands out the first inactive slot, or makes a new one. It is still inactive on return, so
    // the caller must activate it before asking again, or it gets the same slot twice. Null means
    // that the template failed.
    for (FighterSlotController* slot : listFighterSlotController)
        if (!slot->Owner().ActiveSelf()) return slot;
    engine::GameObject* parent =
        slotScrollRect && slotScrollRect->content ? &slotScrollRect->content->Owner() : &Owner();
    engine::GameObject* object = engine::Templates::Instantiate(slotTemplate, parent);
    FighterSlotController* slot = object ? object->GetComponent<FighterSlotController>() : nullptr;
    if (!slot) {
        engine::Debug::LogError("IngameViewController: template '" + slotTemplate + "' holds no deploy slot");
        // An object without the expected component is removed, or it would stay below the bar as
        // an entry no list knows.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->GetTransform().localScale = glm::vec3(1.0f);
    object->SetActive(false);
    listFighterSlotController.push_back(slot);
    return slot;
}

MapItemController* IngameViewController::GetMapItemController() {
    // Works like the slot pool, with the same duty for the caller to activate the item. Without
    // mapItemTrans the items go directly below the view.
    for (MapItemController* item : listMapItemController)
        if (!item->Owner().ActiveSelf()) return item;
    engine::GameObject* parent = mapItemTrans ? &mapItemTrans->Owner() : &Owner();
    engine::GameObject* object = engine::Templates::Instantiate(mapItemTemplate, parent);
    MapItemController* item = object ? object->GetComponent<MapItemController>() : nullptr;
    if (!item) {
        engine::Debug::LogError("IngameViewController: template '" + mapItemTemplate + "' holds no map item");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->GetTransform().localScale = glm::vec3(1.0f);
    object->SetActive(false);
    listMapItemController.push_back(item);
    return item;
}

// ---------------------------------------------------------------------------------------------
// The all-lost warning and countdown.

engine::Routine IngameViewController::CRFlashWarningPanel() {
    // Fades the alpha from 1 to 0.5 and back until someone hides the panel, which is the signal to
    // stop. It is checked after each wait, before the alpha is written again. A quarter second
    // into the first half the alpha is 1 - 0.5 * 0.5 = 0.75.
    if (!warningPanel) co_return;
    SetShown(warningPanel, true);
    while (true) {
        for (float t = 0; t < WarningFadeSeconds;) {
            t += engine::Time::DeltaTime();
            warningPanel->alpha = 1.0f - 0.5f * std::clamp(t / WarningFadeSeconds, 0.0f, 1.0f);
            co_await engine::NextFrame();
            if (!IsShown(warningPanel)) co_return;
        }
        for (float t = 0; t < WarningFadeSeconds;) {
            t += engine::Time::DeltaTime();
            warningPanel->alpha = 0.5f + 0.5f * std::clamp(t / WarningFadeSeconds, 0.0f, 1.0f);
            co_await engine::NextFrame();
            if (!IsShown(warningPanel)) co_return;
        }
    }
}

engine::Routine IngameViewController::CRCountdown() {
    countdownRunning = true;
    // `t` counts up and drives the loop and the slider, `remaining` counts down for the number.
    // After 1.2 seconds the text shows 3.8 rounded to 4, and the slider stands at 1 - 0.24 = 0.76.
    float remaining = CountdownSeconds;
    float t = 0;
    // "5" as a number: GCC 12 at -O3 warns falsely (-Wrestrict) on assigning the literal here.
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(CountdownSeconds));
    if (countdownSlider) countdownSlider->fillAmount = 1;
    while (t < CountdownSeconds) {
        t += engine::Time::DeltaTime();
        remaining -= engine::Time::DeltaTime();
        if (countdownText) countdownText->text = std::to_string(Utilities::RoundToInt32(remaining));
        if (countdownSlider)
            countdownSlider->fillAmount = 1.0f - std::clamp(t / CountdownSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame();
        // Looked up anew after each wait, because the pool may have changed meanwhile. The check
        // comes before the loop condition, so a fighter present after the very last frame still
        // saves the level. A missing pool counts as no fighter.
        PoolManager* pools = PoolManager::Instance();
        if (pools && pools->CountActiveFighters(FighterType::Player_Fighter) > 0) {
            // A fighter is back: play goes on.
            SetShown(warningPanel, false);
            countdownRunning = false;
            co_return;
        }
    }
    // Hiding the panel also ends the flash routine. The flag is cleared before the flow is told,
    // so whatever the flow does in response already finds the countdown over.
    SetShown(warningPanel, false);
    countdownRunning = false;
    if (IngameManager* flow = IngameManager::Instance()) flow->HandleCountdownFinished();
}

// ---------------------------------------------------------------------------------------------
// Pause, resume, quit and the tutorial.

void IngameViewController::OnClickPauseButton() {
    PlayButtonClip();
    PauseGame();
}

void IngameViewController::OnClickResumeButton() {
    PlayButtonClip();
    ResumeGame();
}

void IngameViewController::OnClickQuitButton() {
    PlayButtonClip();
    QuitGame();
}

void IngameViewController::OnClickCloseTutorialButton() {
    PlayButtonClip();
    // Recorded as watched, so that OnShow leaves the tutorial panel hidden from the next time on.
    PlayerDataHandler::UpdateWatchedTutorial();
    if (IngameManager* flow = IngameManager::Instance()) flow->StartGame();
    SetShown(tutorialPanelTrans, false);
}

void IngameViewController::PauseGame() {
    if (isGamePaused) return;
    // A drag that was under way ends here; nothing is deployed while the game stands still.
    CancelSelection();
    isGamePaused = true;
    engine::Time::SetTimeScale(0);
    SetShown(pauseButton, false);
    SetShown(pausePanel, true);
    // Must come after CancelSelection, which switches the bar back on when it drops a drag.
    if (slotScrollRect) slotScrollRect->SetEnabled(false);
}

void IngameViewController::ResumeGame() {
    // Without this check a stray call would set the time scale to 1 and switch on a bar that a
    // running drag has disabled.
    if (!isGamePaused) return;
    isGamePaused = false;
    engine::Time::SetTimeScale(1);
    SetShown(pausePanel, false);
    SetShown(pauseButton, true);
    if (slotScrollRect) slotScrollRect->SetEnabled(true);
}

void IngameViewController::QuitGame() {
    IngameManager* flow = IngameManager::Instance();
    // Once the level has ended there is nothing left to quit; the button only lets the game run on.
    if (!flow || flow->HasEnded()) {
        ResumeGame();
        return;
    }
    // Quitting takes the same way out as a countdown that has run down. Time is set going first,
    // because a quit from the pause panel finds it at 0.
    engine::Time::SetTimeScale(1);
    flow->HandleCountdownFinished();
}

// ---------------------------------------------------------------------------------------------
// For tests and the headless bot.

SkillButtonController* IngameViewController::SkillButton(Varnholt::SkillType skillType) const {
    // Null for a type without a button here, and also when the template left the button unset, so
    // callers must check the result.
    switch (skillType) {
        case SkillType::Healing_Skill:
            return healingSkillButton;
        case SkillType::Slamming_Skill:
            return slammingSkillButton;
        case SkillType::Lightning_Skill:
            return lightningSkillButton;
    }
    return nullptr;
}

// `point` is written only on success, so on false the caller's old value stays in place.
bool IngameViewController::TouchPoint(const engine::Component* widget, glm::vec2& point) {
    if (!widget || !widget->Owner().ActiveInHierarchy()) return false;
    const auto* rect = widget->Owner().GetComponent<engine::RectTransform>();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!rect || !events) return false;
    // The layout is brought up to date first, so that the rectangle and the raycast reflect
    // changes made earlier in the same frame.
    engine::Canvas::ForceUpdateCanvases();
    const glm::vec2 centre = rect->ScreenRect().Center();
    std::vector<engine::GameObject*> hits = events->RaycastAll(centre);
    // The front hit must be the widget's own object, the same match FindFighterSlot and
    // FindSkillButton make on a real press.
    if (hits.empty() || hits.front() != &widget->Owner()) return false;
    point = centre;
    return true;
}

}  // namespace Varnholt
